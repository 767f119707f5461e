#include <cmath>

#include "WindowTestSupport.h"
#include "app/frontend/InputMapper.h"
#include "app/frontend/SyntheticEvents.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace frontend_test;
using starlume::frontend::Pixels;

namespace {

class UiTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!frontEnd) return;
        AddCamera();
        canvas = sl::GameObject::CreateIn(*world->scene, "Canvas", nullptr, true);
        canvas->SetActive(false); // configured before it wakes and fits itself to the screen
        canvas->AddComponent<sl::Canvas>()->scaleWithScreenSize = false; // canvas units are pixels
        canvas->SetActive(true);
    }
    // An element of `size` centred at `centre` (screen pixels from the bottom-left).
    sl::GameObject* Element(const char* name, sl::Vector2 centre, sl::Vector2 size, sl::Transform* parent = nullptr) {
        sl::GameObject* go = sl::GameObject::CreateIn(*world->scene, name, parent ? parent : canvas->transform(), true);
        auto* rt = go->rectTransform();
        rt->SetSizeDelta(size);
        if (!parent) rt->SetAnchoredPosition(centre - sl::Vector2{kWidth / 2.f, kHeight / 2.f});
        return go;
    }
    sl::Image* ImageAt(const char* name, sl::Vector2 centre, sl::Vector2 size, sl::Color color) {
        auto* image = Element(name, centre, size)->AddComponent<sl::Image>();
        image->color = color;
        return image;
    }
    // Pushes the window events, then lets one frame take them in.
    void Deliver() {
        ASSERT_TRUE(frontEnd->PumpEvents(*world));
        world->Step();
    }
    static int WindowY(float screenY) { return kHeight - 1 - static_cast<int>(screenY); }

    sl::GameObject* canvas = nullptr;
};

struct Counter : sl::Behaviour {
    SL_COMPONENT(Counter, sl::Behaviour)
public:
    int clicks = 0;
};

} // namespace

TEST_F(UiTest, ImagesShowColourOpacityAndFill) {
    ImageAt("Red", {60, 180}, {80, 60}, {1, 0, 0, 1});
    sl::Image* faded = ImageAt("Faded", {160, 180}, {80, 60}, {1, 1, 1, 1});
    faded->gameObject()->AddComponent<sl::CanvasGroup>()->alpha = 0.5f;
    sl::Image* dial = ImageAt("Dial", {160, 70}, {100, 100}, {0, 1, 0, 1});
    dial->type = sl::ImageType::Filled;
    dial->fillMethod = sl::FillMethod::Radial360;
    dial->fillAmount = 0.25f; // clockwise from the bottom: the lower-left quarter
    sl::Image* bar = ImageAt("Bar", {270, 70}, {80, 20}, {1, 1, 0, 1});
    bar->type = sl::ImageType::Filled;
    bar->fillMethod = sl::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;

    Pixels p = Shot();
    EXPECT_TRUE(Near(At(p, 60, 180), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(p, 160, 180), {0.5f, 0.5f, 0.5f, 1})) << "half opacity over black";
    EXPECT_TRUE(Near(At(p, 140, 50), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(At(p, 180, 50), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(At(p, 180, 90), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(At(p, 245, 70), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(p, 295, 70), {0, 0, 0, 1}));
    faded->gameObject()->GetComponent<sl::CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Near(At(Shot(), 160, 180), {0, 0, 0, 1})) << "a hidden group draws nothing";
}

TEST_F(UiTest, TextsAreDrawnWithTheirAlignment) {
    auto add = [&](const char* name, sl::Vector2 centre, sl::TextAnchor anchor) {
        auto* t = Element(name, centre, {300, 60})->AddComponent<sl::Text>();
        t->text = "Mars";
        t->fontSize = 28;
        t->alignment = anchor;
        return t;
    };
    add("Left", {160, 190}, sl::TextAnchor::MiddleLeft);
    add("Right", {160, 50}, sl::TextAnchor::MiddleRight);
    Pixels p = Shot();
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Luminance(At(p, x, y)) > 128;
        return n;
    };
    EXPECT_GT(inkIn(10, 100, 170, 210), 40) << "left-aligned ink at the left";
    EXPECT_EQ(inkIn(200, 310, 170, 210), 0);
    EXPECT_GT(inkIn(220, 310, 30, 70), 40) << "right-aligned ink at the right";
    EXPECT_EQ(inkIn(10, 120, 30, 70), 0);
    int dark = 0;
    for (int x = 10; x < 100; ++x) dark += Luminance(At(p, x, 190)) < 60;
    EXPECT_GT(dark, 10) << "glyphs have gaps";
}

TEST_F(UiTest, AClickThroughTheWindowPressesTheButton) {
    sl::Image* image = ImageAt("Burger", {50, 200}, {60, 40}, {1, 1, 1, 1});
    auto* button = image->gameObject()->AddComponent<sl::Button>();
    auto* counter = image->gameObject()->AddComponent<Counter>();
    button->onClick.Add([counter] { ++counter->clicks; });
    world->Step();

    starlume::frontend::PushMouseButton(frontEnd->window(), 50, WindowY(200), true);
    Deliver();
    starlume::frontend::PushMouseButton(frontEnd->window(), 50, WindowY(200), false);
    Deliver();
    EXPECT_EQ(counter->clicks, 1);
    starlume::frontend::PushMouseButton(frontEnd->window(), 200, WindowY(100), true);
    Deliver();
    starlume::frontend::PushMouseButton(frontEnd->window(), 200, WindowY(100), false);
    Deliver();
    EXPECT_EQ(counter->clicks, 1) << "a click elsewhere does not press it";
}

TEST_F(UiTest, WheelAndCtrlDragPinchKeysAndTextReachTheEngine) {
    auto& win = frontEnd->window();
    starlume::frontend::PushMouseWheel(win, 2);
    Deliver();
    EXPECT_NEAR(world->input().pinchRatio(), std::pow(starlume::frontend::InputMapper::kWheelPinch, 2.f), 1e-5f);
    EXPECT_FLOAT_EQ(world->input().mouseScrollDelta(), 2);

    starlume::frontend::SetCtrlHeld(true);
    starlume::frontend::PushMouseButton(win, 100, 150, true);
    starlume::frontend::PushMouseMotion(win, 100, 100, 0, -50, true); // 50 pixels up
    Deliver();
    starlume::frontend::PushMouseButton(win, 100, 100, false);
    starlume::frontend::SetCtrlHeld(false);
    EXPECT_NEAR(world->input().pinchRatio(), std::exp(-50 * starlume::frontend::InputMapper::kDragPinchPerPixel),
                1e-4f);
    EXPECT_FALSE(world->input().GetMouseButton(0)) << "a pinch drag is not a touch";
    Deliver();

    ASSERT_TRUE(starlume::frontend::PushKey(win, "Escape", true));
    Deliver();
    EXPECT_TRUE(world->input().GetKeyDown("Escape")) << "Escape is the back key";
    ASSERT_TRUE(starlume::frontend::PushKey(win, "Escape", false));
    Deliver();
    EXPECT_TRUE(world->input().GetKeyUp("Escape"));

    sl::GameObject* fieldObj = Element("Name", {160, 120}, {200, 40});
    fieldObj->AddComponent<sl::Image>();
    auto* field = fieldObj->AddComponent<sl::InputField>();
    field->ActivateInputField();
    world->Step();
    starlume::frontend::PushText(win, "Ceres");
    Deliver();
    EXPECT_EQ(field->text(), "Ceres");
    ASSERT_TRUE(starlume::frontend::PushKey(win, "Backspace", true));
    Deliver();
    EXPECT_EQ(field->text(), "Cere");
}

TEST_F(UiTest, ResizingTheWindowResizesTheScreen) {
    starlume::frontend::ResizeWindow(frontEnd->window(), 400, 300);
    Deliver();
    int w = 0, h = 0;
    frontEnd->DrawableSize(w, h);
    if (w != 400) GTEST_SKIP() << "this video driver does not resize windows";
    EXPECT_EQ(world->screen.width, 400);
    EXPECT_EQ(world->screen.height, 300);
    EXPECT_EQ(frontEnd->Capture().width, 400);
}

TEST_F(UiTest, AnOpenDropdownListIsDrawnAndAClickOnAnEntryChoosesIt) {
    sl::GameObject* go = Element("Planet", {160, 200}, {160, 30});
    go->AddComponent<sl::Image>()->color = {0.3f, 0.3f, 0.3f, 1};
    auto* dropdown = go->AddComponent<sl::Dropdown>();
    dropdown->options = {"Mercury", "Venus", "Earth"};
    world->Step();
    auto& win = frontEnd->window();
    starlume::frontend::PushMouseButton(win, 160, WindowY(200), true);
    Deliver();
    starlume::frontend::PushMouseButton(win, 160, WindowY(200), false);
    Deliver();
    ASSERT_TRUE(dropdown->expanded());
    Pixels p = frontEnd->Capture();
    EXPECT_GT(Luminance(At(p, 100, 200 - 30 * 3)), 200) << "the third entry's light background";

    starlume::frontend::PushMouseButton(win, 160, WindowY(200 - 30 * 3), true);
    Deliver();
    starlume::frontend::PushMouseButton(win, 160, WindowY(200 - 30 * 3), false);
    Deliver();
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->expanded());
}
