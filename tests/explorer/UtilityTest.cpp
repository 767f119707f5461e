// The scene utility components: outlines, scrolling offsets, the image pager, the comet, the
// fader, the slider read-out, the switcher and the life-time components.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "explorer/utility/Comet.h"
#include "explorer/utility/Effects.h"
#include "explorer/utility/InterfaceBits.h"
#include "explorer/utility/LifeTime.h"
#include "explorer/utility/Outlines.h"
#include "explorer/utility/SwipeScript.h"
#include "explorer/utility/TextureScroll.h"

using namespace starlume;

namespace {

struct Utility : ::testing::Test {
    sl::TestWorld w;
    sl::GameObject* Object(const char* name) { return sl::GameObject::CreateIn(*w.scene, name, nullptr); }
};

TEST_F(Utility, CircleSegmentsFollowTheRadiusAndNeverFallBelowThree) {
    const struct {
        float radius;
        int segments;
    } cases[] = {{125, 12}, {30, 3}, {5, 3}, {0, 3}};
    for (const auto& c : cases) {
        sl::GameObject* go = Object("Circle");
        auto* line = go->AddComponent<sl::LineRenderer>();
        auto* circle = go->AddComponent<Circle>();
        circle->xradius = circle->yradius = c.radius;
        w.Step();
        EXPECT_EQ(circle->segments, c.segments) << c.radius;
        ASSERT_EQ(line->positionCount(), c.segments + 1) << c.radius;
        for (const sl::Vector3& p : line->positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // The outline starts at 20 degrees and closes there.
    std::vector<sl::Vector3> points;
    EllipsePoints(12, 125, 125, true, points);
    EXPECT_NEAR(points.front().x, std::sin(20 * 0.0174533f) * 125, 1e-3f);
    EXPECT_NEAR(points.back().x, points.front().x, 1e-3f);
    EXPECT_NEAR(points.back().y, points.front().y, 1e-3f);
}

TEST_F(Utility, ScrollingOffsetsWrapIntoOneRepeat) {
    for (float x : {0.f, 0.25f, 3.75f, -4.25f, 1e6f + 0.5f}) {
        const float w = WrapOffset(x);
        EXPECT_GE(w, 0) << x;
        EXPECT_LT(w, 1) << x;
    }
    EXPECT_FLOAT_EQ(WrapOffset(-4.25f), 0.75f);
}

TEST_F(Utility, SwipeScriptStartsWhereItsSwipesGoAndStopsAtTheEnds) {
    auto* panel = Object("Panel");
    auto* pager = Object("Pager")->AddComponent<SwipeScript>();
    pager->panel = sl::Ref<sl::Transform>(panel->transform());
    pager->spacing = 300;
    for (int i = 0; i < 3; ++i) pager->images.emplace_back(Object("Image"));
    w.StepSeconds(0.6);
    EXPECT_NEAR(panel->transform()->localPosition().x, -145, 0.01f);
    pager->Swipe(20); // right at the first image: nothing
    EXPECT_EQ(pager->index, 0);
    pager->Swipe(-20);
    pager->Swipe(-20);
    pager->Swipe(-20); // left at the last: nothing
    EXPECT_EQ(pager->index, 2);
    w.StepSeconds(0.6);
    EXPECT_NEAR(panel->transform()->localPosition().x, pager->StripX(2), 0.01f);
    pager->Swipe(0);
    EXPECT_EQ(pager->index, 2);
}

TEST_F(Utility, ACometWhoseTimeRunsOutStartsAgainAtOnce) {
    auto* box = Object("Box");
    box->transform()->SetLocalScale({100, 100, 100});
    auto* comet = Object("Comet")->AddComponent<Comet>();
    comet->cube = sl::Ref<sl::Transform>(box->transform());
    comet->speed = 0.001f; // far too slow to arrive
    comet->minResetTime = comet->maxResetTime = 0.5f;
    w.Step();
    const sl::Vector3 target = comet->targetPos;
    w.StepSeconds(0.55);
    EXPECT_LT(comet->elapsedtime, 0.2f);
    EXPECT_NE(comet->targetPos, target);
    for (float c : {comet->targetPos.x, comet->targetPos.y, comet->targetPos.z}) EXPECT_LE(std::fabs(c), 50);
}

TEST_F(Utility, AFadedMaterialStopsAtClear) {
    sl::GameObject* go = Object("Fader");
    auto* renderer = go->AddComponent<sl::MeshRenderer>();
    renderer->SetSharedMaterial(sl::Material::Create("fade", "Transparent"));
    auto* fader = go->AddComponent<MaterialFader>();
    w.StepSeconds(3);
    ASSERT_TRUE(fader->mat);
    EXPECT_EQ(fader->mat->GetColor("_Color").a, 0);
    EXPECT_EQ(fader->mat->GetColor("_EmissionColor").a, 0);
}

TEST_F(Utility, SliderValuesReadInTheirShortestForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.499f, "0.5"}, {2, "2"}, {0.125f, "0.12"}, {1.005f, "1"}, {-0.001f, "0"}, {12.34f, "12.34"}};
    for (const auto& c : cases) EXPECT_EQ(SliderValueToText::Format(c.value), c.text) << c.value;
}

TEST_F(Utility, DontDestroyKeepsTheFirstAndAStandInComesAndGoes) {
    auto* first = Object("Music")->AddComponent<DontDestroy>();
    w.Step();
    sl::Ref<DontDestroy> copy(Object("Music")->AddComponent<DontDestroy>());
    auto* other = Object("Clock")->AddComponent<DontDestroy>();
    w.Step();
    EXPECT_TRUE(first->IsKept());
    EXPECT_TRUE(other->IsKept());
    EXPECT_FALSE(copy) << "the second of a name destroys itself";
    EXPECT_EQ(w.scenes().FindObjectsOfType<DontDestroy>().size(), 2u) << "the copy is gone";
}

} // namespace
