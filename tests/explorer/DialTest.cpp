// The quarter-circle dials: the arc's geometry, the navigator's bands and slots, and the dial
// widget following the finger that began on it.
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "explorer/navigators/Slider_Navigator.h"
#include "explorer/navigators/Slider_Navigator_Moons.h"
#include "explorer/navigators/UiPoints.h"

using namespace starlume;

namespace {

sl::Vector2 AtDegrees(float degrees, float radius = 490) {
    const float a = degrees * 3.14159265f / 180.f;
    return {-radius * std::cos(a), radius * std::sin(a)}; // 0 degrees straight left, 90 straight up
}

struct SlotCase {
    float degrees;
    int slot;
    int body;
};

TEST(DialGeometry, TurnFractionRunsFromLeftToTop) {
    EXPECT_NEAR(dial::TurnFraction({-100, 0}), 0, 1e-6f);
    EXPECT_NEAR(dial::TurnFraction({0, 100}), 0.25f, 1e-6f);
    EXPECT_NEAR(dial::TurnFraction(AtDegrees(45)), 0.125f, 1e-5f);
    EXPECT_FALSE(dial::OnArc(dial::TurnFraction({100, 0}))); // right of the centre
    EXPECT_FALSE(dial::OnArc(dial::TurnFraction({-50, -50}))); // below it
    const sl::Vector2 head = dial::HeadPosition(0.25f);
    EXPECT_NEAR(head.x, 0, 1e-3f);
    EXPECT_NEAR(head.y, 490, 1e-3f);
    EXPECT_NEAR(dial::HeadRotation(0.25f), 0, 1e-6f);
}

TEST(DialGeometry, NavigatorGivesTheSunTwoBandsAndEachPlanetOne) {
    const SlotCase cases[] = {
        {0, 2, 8},      {17.9f, 2, 8},  {18.1f, 3, 0}, {26.9f, 3, 0}, {27.1f, 4, 1},
        {81.1f, 10, 7}, {89.9f, 10, 7}, {90, 10, 7}, // the very top of the arc belongs to Neptune, not to a slot past
                                                     // it
    };
    for (const SlotCase& c : cases) {
        const int slot = dial::NavigatorSlot(dial::TurnFraction(AtDegrees(c.degrees)));
        EXPECT_EQ(slot, c.slot) << c.degrees << " degrees";
        EXPECT_EQ(dial::BodyOfSlot(slot), c.body) << c.degrees << " degrees";
    }
    EXPECT_EQ(dial::SlotOfBody(8), 2);
    EXPECT_EQ(dial::SlotOfBody(0), 3);
    EXPECT_EQ(dial::SlotOfBody(7), 10);
    EXPECT_EQ(dial::SlotOfBody(9), -1); // the Moon has no slot
    EXPECT_EQ(dial::SlotOfBody(-1), -1);
    EXPECT_EQ(dial::BodyOfSlot(11), -1);
    EXPECT_NEAR(dial::SlotMiddle(3) * 360, 22.5f, 1e-4f); // Mercury's middle
}

// A dial in the bottom-right corner of a screen canvas, its frame's pivot at the arc's centre.
struct DialWidget : ::testing::Test {
    sl::TestWorld w;
    QuarterRadialSlider* dialHead = nullptr;
    sl::RectTransform* frame = nullptr;
    sl::Image* fill = nullptr;
    sl::Image* knob = nullptr;

    void Build(const char* tag) {
        sl::GameObject* canvas = sl::GameObject::CreateUI("Canvas");
        canvas->AddComponent<sl::Canvas>()->scaleWithScreenSize = false;
        sl::GameObject* f = sl::GameObject::CreateUI("Frame", canvas->transform());
        frame = f->rectTransform();
        frame->SetSizeDelta({1000, 1000});
        sl::GameObject* head = sl::GameObject::CreateUI("Head", f->transform());
        head->rectTransform()->SetSizeDelta({120, 120});
        head->AddComponent<sl::Image>();
        if (tag) head->SetTag(tag);
        fill = sl::GameObject::CreateUI("Fill", f->transform())->AddComponent<sl::Image>();
        fill->raycastTarget = false;
        knob = sl::GameObject::CreateUI("Knob", f->transform())->AddComponent<sl::Image>();
        knob->raycastTarget = false;
        dialHead = head->AddComponent<QuarterRadialSlider>();
        dialHead->img_fill = sl::Ref<sl::Image>(fill);
        dialHead->img_navBtn = sl::Ref<sl::Image>(knob);
        for (int i = 0; i < 9; ++i)
            dialHead->img_symbols.emplace_back(
                sl::GameObject::CreateUI("Symbol", f->transform())->AddComponent<sl::Image>());
        w.Step();
    }
    sl::Vector2 Screen(sl::Vector2 local) { return frame->ScreenCenter() + local; }
};

TEST_F(DialWidget, FollowsTheFingerThatBeganOnItAndIgnoresPointsOffTheArc) {
    Build(nullptr);
    dialHead->Set(0.f);
    const sl::Vector2 start = dialHead->gameObject()->rectTransform()->ScreenCenter();
    w.input().QueuePointer(start, true);
    w.Step();
    EXPECT_TRUE(dialHead->isPointerDown);
    EXPECT_TRUE(dialHead->activeTouch);
    w.input().QueuePointerMove(Screen(AtDegrees(45)));
    w.Step();
    EXPECT_NEAR(fill->fillAmount, 0.125f, 1e-3f);
    w.input().QueuePointerMove(Screen({200, -200})); // below and right of the centre: ignored
    w.Step();
    EXPECT_NEAR(fill->fillAmount, 0.125f, 1e-3f);
    w.input().QueuePointer(Screen(AtDegrees(45)), false);
    w.Step();
    EXPECT_FALSE(dialHead->isPointerDown);

    // A press elsewhere on the screen does not take the dial along.
    w.input().QueuePointer(Screen({-900, 600}), true);
    w.Step();
    EXPECT_FALSE(dialHead->activeTouch);
}

TEST_F(DialWidget, ZoomDialRunsBackwards) {
    Build("ZoomSlider");
    dialHead->Set(0.f);
    EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-6f); // near at the top of the arc
    dialHead->Set(1.f);
    EXPECT_NEAR(fill->fillAmount, 0.f, 1e-6f);
}

TEST_F(DialWidget, NavigatorSnapsToBodiesAndLeavesTheMoonAlone) {
    Build("Navigator");
    dialHead->SetIndex(8);
    EXPECT_EQ(dialHead->symbolIndex, 2);
    EXPECT_EQ(dialHead->img_symbols[0]->color.a, 1.f);
    dialHead->SetIndex(0);
    EXPECT_EQ(dialHead->symbolIndex, 3);
    const sl::Vector2 mercury = knob->gameObject()->rectTransform()->anchoredPosition();
    EXPECT_NEAR(mercury.x, dial::HeadPosition(dial::SlotMiddle(3)).x, 1e-3f);
    // The Moon is not on the navigator: neither the drawing nor the chosen slot change, so a
    // later drag end cannot ask for a body past the planets.
    dialHead->SetIndex(9);
    EXPECT_EQ(dialHead->symbolIndex, 3);
    EXPECT_EQ(knob->gameObject()->rectTransform()->anchoredPosition().x, mercury.x);
    // The top of the arc draws Neptune's band, on the arc.
    dialHead->Apply(0.25f);
    EXPECT_EQ(dialHead->symbolIndex, 10);
    const sl::Vector2 neptune = knob->gameObject()->rectTransform()->anchoredPosition();
    EXPECT_NEAR(neptune.Magnitude(), dial::kRadius, 1e-2f);
    EXPECT_LT(dial::TurnFraction(neptune), 0.25f);
}

TEST(UiPoints, ReadsScreenPointsInTheRectanglesOwnUnits) {
    sl::TestWorld w;
    sl::GameObject* canvas = sl::GameObject::CreateUI("Canvas");
    canvas->AddComponent<sl::Canvas>()->scaleWithScreenSize = false;
    sl::GameObject* frame = sl::GameObject::CreateUI("Frame", canvas->transform());
    frame->rectTransform()->SetSizeDelta({1000, 1000});
    frame->transform()->SetLocalScale({0.5f, 0.5f, 1});
    w.Step();
    const sl::Vector2 centre = frame->rectTransform()->ScreenCenter();
    const sl::Vector2 local = LocalPointIn(*frame->rectTransform(), centre + sl::Vector2{-100, 50});
    EXPECT_NEAR(local.x, -200, 1e-2f); // half-scale: a screen pixel is two units
    EXPECT_NEAR(local.y, 100, 1e-2f);
}

} // namespace

namespace {

// The probes' paged picker and the moons' planet picker, driven by their bands.
TEST(PagedPicker, EndBandsTurnPagesAndTheOthersPickProbes) {
    sl::TestWorld w;
    sl::GameObject* head = sl::GameObject::CreateUI("Head");
    auto* picker = head->AddComponent<Slider_Navigator>();
    picker->probeCount = 20;
    for (int page = 0; page < 3; ++page) picker->imgs_page.emplace_back(sl::GameObject::Create("Page"));
    int picked = -1;
    picker->onPick.Add([&](int probe) { picked = probe; });
    w.Step();

    picker->index = 0; // back from the first page: nothing
    picker->Evaluate();
    EXPECT_EQ(picker->pageNumber, 0);
    picker->index = 9;
    picker->Evaluate();
    EXPECT_EQ(picker->pageNumber, 1);
    EXPECT_EQ(picker->index, 0);
    EXPECT_FALSE(picker->imgs_page[0]->activeSelf());
    picker->index = 3;
    picker->Evaluate();
    EXPECT_EQ(picked, 10);
    picker->pageNumber = 2;
    picker->index = 9; // forward from the last page: nothing
    picker->Evaluate();
    EXPECT_EQ(picker->pageNumber, 2);
    picked = -1;
    picker->index = 6; // probe 21, past the list of 20
    picker->Evaluate();
    EXPECT_EQ(picked, -1);
}

TEST(MoonsPicker, OnlyTheSixPlanetBandsChooseAPlanet) {
    sl::TestWorld w;
    sl::GameObject* canvas = sl::GameObject::CreateUI("Canvas");
    canvas->AddComponent<sl::Canvas>()->scaleWithScreenSize = false;
    sl::GameObject* frame = sl::GameObject::CreateUI("Frame", canvas->transform());
    frame->rectTransform()->SetSizeDelta({1000, 1000});
    sl::GameObject* head = sl::GameObject::CreateUI("Head", frame->transform());
    auto* picker = head->AddComponent<Slider_Navigator_Moons>();
    for (int i = 0; i < 6; ++i)
        picker->imgs_symbols.emplace_back(sl::GameObject::CreateUI("Symbol")->AddComponent<sl::Image>());
    int chosen = -1;
    picker->onChoose.Add([&](int planet) { chosen = planet; });
    w.Step();
    const sl::Vector2 centre = frame->rectTransform()->ScreenCenter();
    auto dragTo = [&](float degrees) {
        picker->isPointerDown = true;
        w.input().QueuePointerMove(centre + AtDegrees(degrees));
        w.Step();
        picker->OnEndDrag({});
    };
    dragTo(3 * 9 + 4.5f); // band 3: the second planet
    EXPECT_EQ(chosen, 1);
    for (const float degrees : {4.5f, 13.5f, 76.5f, 85.5f}) { // bands 0, 1, 8 and 9
        dragTo(degrees);
        EXPECT_EQ(chosen, 1) << degrees << " degrees";
    }
    EXPECT_EQ(picker->imgs_symbols[1]->color, sl::Color::White());
    EXPECT_EQ(picker->imgs_symbols[0]->color.a, 0.3f);
}

} // namespace
