#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace sl;

TEST(Ease, KnownPointsOfEachFamily) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.075f, 1.f},
        {Ease::InElastic, 0.925f, 0.f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-4f) << EaseName(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-4f) << EaseName(c.ease);
        EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
    }
}

TEST(Tween, DelayDurationLoopsAndYoyo) {
    TestWorld w(0.1f);
    Transform* t = GameObject::Create("T")->transform();
    bool done = false;
    tween::LocalMoveX(t, 10, 1)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnComplete([&] { done = true; });
    w.Step(5);
    EXPECT_NEAR(t->localPosition().x, 0, 1e-4f);
    w.Step(5);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3f);
    w.Step(5);
    EXPECT_NEAR(t->localPosition().x, 10, 1e-4f);
    EXPECT_TRUE(done);

    // Four yo-yo loops go there and back twice and end where they began.
    Transform* y = GameObject::Create("Y")->transform();
    tween::LocalMoveY(y, 1, 0.2f)->SetEase(Ease::Linear)->SetLoops(4, LoopType::Yoyo);
    w.Step(2);
    EXPECT_NEAR(y->localPosition().y, 1, 1e-3f);
    w.Step(1);
    EXPECT_NEAR(y->localPosition().y, 0.5f, 1e-3f);
    w.Step(5);
    EXPECT_NEAR(y->localPosition().y, 0, 1e-3f);
    EXPECT_EQ(w.tweens().CountOf(y), 0);

    // Restart loops jump back to the start each time.
    Transform* r = GameObject::Create("R")->transform();
    tween::LocalMoveY(r, 1, 0.2f)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Restart);
    w.Step(3);
    EXPECT_NEAR(r->localPosition().y, 0.5f, 1e-3f);
}

TEST(Tween, KillFreezesAndCompleteJumpsToTheEnd) {
    TestWorld w(0.1f);
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    tween::Scale(a, 3.f, 1)->SetEase(Ease::Linear);
    bool completed = false;
    tween::Scale(b, 3.f, 1)->SetEase(Ease::Linear)->OnComplete([&] { completed = true; });
    w.Step(5);
    tween::Kill(a);
    tween::Kill(b, /*complete=*/true);
    w.Step(5);
    EXPECT_NEAR(a->localScale().x, 2, 1e-3f);
    EXPECT_NEAR(b->localScale().x, 3, 1e-4f);
    EXPECT_TRUE(completed);

    // A tween whose target is destroyed dies with it.
    GameObject* doomed = GameObject::Create("Doomed");
    tween::Scale(doomed->transform(), 2.f, 1);
    Destroy(doomed);
    w.Step(2);
    EXPECT_EQ(w.tweens().CountActive(), 0);
}

TEST(Tween, PunchSwingsOutAndSettlesAtTheStart) {
    TestWorld w(0.01f);
    Transform* t = GameObject::Create("P")->transform();
    tween::PunchScale(t, {1.2f, 1.2f, 1.2f}, 0.3f, 10, 1);
    float peak = 1, trough = 1;
    for (int i = 0; i < 35; ++i) {
        w.Step();
        peak = std::max(peak, t->localScale().x);
        trough = std::min(trough, t->localScale().x);
    }
    EXPECT_NEAR(peak, 2.2f, 0.05f); // out by the full punch first
    EXPECT_LT(trough, 1.f); // elasticity 1 swings back past the start
    EXPECT_NEAR(t->localScale().x, 1.f, 1e-4f);

    Transform* stiff = GameObject::Create("S")->transform();
    tween::PunchPosition(stiff, {0, 1, 0}, 0.3f, 10, 0);
    float lowest = 0;
    for (int i = 0; i < 35; ++i) {
        w.Step();
        lowest = std::min(lowest, stiff->localPosition().y);
    }
    EXPECT_GE(lowest, -1e-4f) << "elasticity 0 never goes back past the start";
}

TEST(Tween, RotationTakesTheShortestPath) {
    TestWorld w(0.1f);
    Transform* t = GameObject::Create("R")->transform();
    t->SetLocalEulerAngles({0, 350, 0});
    tween::LocalRotate(t, {0, 10, 0}, 1)->SetEase(Ease::Linear);
    w.Step(5);
    EXPECT_NEAR(t->localEulerAngles().y, 0, 0.05f); // through 0, not back through 180
    w.Step(5);
    EXPECT_NEAR(t->localEulerAngles().y, 10, 0.05f);
}
