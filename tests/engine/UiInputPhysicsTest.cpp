#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/testing/Props.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace sl;

namespace {

GameObject* MakeCanvas() {
    GameObject* c = GameObject::CreateUI("Canvas");
    c->AddComponent<Canvas>();
    return c;
}

Button* MakeButton(GameObject* parent, const char* name, Vector2 pos, int* clicks) {
    GameObject* b = GameObject::CreateUI(name, parent->transform());
    b->rectTransform()->SetSizeDelta({200, 100});
    b->rectTransform()->SetAnchoredPosition(pos);
    b->AddComponent<Image>();
    auto* button = b->AddComponent<Button>();
    button->onClick.Add([clicks] { ++*clicks; });
    return button;
}

} // namespace

TEST(Ui, TapsReachTheTopmostButtonAndHiddenGroupsLetInputThrough) {
    TestWorld w;
    GameObject* canvas = MakeCanvas();
    int below = 0, above = 0;
    Button* b1 = MakeButton(canvas, "Below", {0, 0}, &below);
    Button* b2 = MakeButton(canvas, "Above", {0, 0}, &above);
    w.Step();
    Vector2 centre = *ScreenPointOf(b1->gameObject());
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    w.Tap(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    auto* group = b2->gameObject()->AddComponent<CanvasGroup>();
    ui::Hide(group);
    w.Tap(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(b2->IsInteractable());

    ui::Show(group);
    b2->interactable = false; // blocks but does not click
    w.Tap(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A press that ends elsewhere is no click.
    b2->interactable = true;
    w.input().QueuePointer(centre, true);
    w.Step();
    w.input().QueuePointer({10, 10}, false);
    w.Step();
    EXPECT_EQ(above, 1);

    // A button shrunk to nothing (scale 0) covers no point at all, not every point.
    b2->gameObject()->transform()->SetLocalScale({0, 0, 0});
    w.Tap(centre);
    w.Tap({10, 700});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(w.eventSystem().RaycastUI({10, 700}), nullptr);
}

TEST(Ui, MovingTheLocalPositionMovesTheAnchoredPositionAndSurvivesLayout) {
    TestWorld w;
    GameObject* canvas = MakeCanvas();
    GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
    panel->rectTransform()->SetSizeDelta({400, 400});
    GameObject* item = GameObject::CreateUI("Item", panel->transform());
    auto* rt = item->rectTransform();
    rt->SetAnchoredPosition({-60, 20});
    w.Step();
    rt->SetLocalPosition({100, 20, 0}); // as a tween on the local x does
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-4f);
    panel->rectTransform()->SetSizeDelta({500, 300}); // lays the item out again
    EXPECT_NEAR(rt->localPosition().x, 100, 1e-4f) << "the move is kept";
    EXPECT_NEAR(rt->anchoredPosition().y, 20, 1e-4f);
    rt->SetAnchoredPosition({-60, 0}); // and an explicit value wins over the move
    EXPECT_NEAR(rt->localPosition().x, -60, 1e-4f);

    // A change of parent keeps the anchored position, not the old local one.
    GameObject* other = GameObject::CreateUI("Other", canvas->transform());
    other->rectTransform()->SetAnchoredPosition({300, 0});
    item->transform()->SetParent(other->transform());
    EXPECT_NEAR(rt->anchoredPosition().x, -60, 1e-4f);
}

TEST(Ui, AMaskShowsAndHitsOnlyInsideItself) {
    TestWorld w;
    GameObject* canvas = MakeCanvas();
    GameObject* list = GameObject::CreateUI("List", canvas->transform());
    list->rectTransform()->SetSizeDelta({400, 0}); // collapsed
    list->AddComponent<RectMask2D>();
    int clicks = 0;
    Button* inside = MakeButton(list, "Entry", {0, 0}, &clicks);
    w.Step();
    const Vector2 centre = *ScreenPointOf(inside->gameObject());
    w.Tap(centre);
    EXPECT_EQ(clicks, 0) << "a collapsed list catches nothing";
    list->rectTransform()->SetSizeDelta({400, 200});
    w.Tap(centre);
    EXPECT_EQ(clicks, 1);
    inside->gameObject()->rectTransform()->SetAnchoredPosition({0, 150}); // sticks out of the mask
    w.Tap(*ScreenPointOf(inside->gameObject()) + Vector2{0, 40});
    EXPECT_EQ(clicks, 1);
}

TEST(Ui, AnchorsLayOutChildrenInTheScaledCanvas) {
    TestWorld w;
    w.screen = {2560, 1440, 96};
    GameObject* canvas = MakeCanvas();
    w.Step();
    GameObject* corner = GameObject::CreateUI("Corner", canvas->transform());
    auto* rt = corner->rectTransform();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 50});
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 2, 1e-4f);
    auto c = rt->GetScreenCorners();
    EXPECT_NEAR(c[2].x, 2560, 1e-2f); // top-right corner of the screen
    EXPECT_NEAR(c[2].y, 1440, 1e-2f);
    EXPECT_NEAR(c[0].x, 2560 - 200, 1e-2f);
}

TEST(Ui, SlidersTogglesAndInputFields) {
    TestWorld w;
    GameObject* canvas = MakeCanvas();
    GameObject* so = GameObject::CreateUI("Slider", canvas->transform());
    so->rectTransform()->SetSizeDelta({400, 40});
    so->AddComponent<Image>();
    auto* slider = so->AddComponent<Slider>();
    slider->minValue = 1;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
    slider->SetValue(4.6f);
    slider->SetValue(42);
    EXPECT_EQ(changes, (std::vector<float>{5, 10}));
    w.Tap({640 - 200 + 400 * (2.f / 9.f), 360}); // a third of the way: 1 + 9 * 2/9 = 3
    EXPECT_FLOAT_EQ(slider->value(), 3);

    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* to = GameObject::CreateUI("T" + std::to_string(i), canvas->transform());
        t[i] = to->AddComponent<Toggle>();
        t[i]->group = group;
        to->SetActive(false);
        to->SetActive(true); // registers with the group
    }
    t[0]->SetIsOn(true);
    t[1]->SetIsOn(true);
    EXPECT_FALSE(t[0]->isOn());
    t[1]->SetIsOn(false); // the group needs one on
    EXPECT_TRUE(t[1]->isOn());

    GameObject* fo = GameObject::CreateUI("Password", canvas->transform());
    auto* field = fo->AddComponent<InputField>();
    field->contentType = ContentType::Password;
    field->characterLimit = 6;
    field->ActivateInputField();
    w.input().QueueText("secret-password");
    w.Step();
    EXPECT_EQ(field->text(), "secret");
    EXPECT_EQ(field->displayText(), "******");
    w.Key("Backspace");
    EXPECT_EQ(field->text(), "secre");
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });
    w.Key("Return");
    EXPECT_EQ(ended, "secre");
    EXPECT_FALSE(field->isFocused());
}

TEST(Gestures, TapsCountDoubleTapsAndPinchesScale) {
    TestWorld w;
    int taps = 0, lastCount = 0;
    w.gestures().onFingerTap.Add([&](const Finger& f) {
        ++taps;
        lastCount = f.tapCount;
    });
    float pinch = 1;
    w.gestures().onPinch.Add([&](float s) { pinch = s; });
    w.Tap({100, 100});
    w.Tap({102, 101});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(lastCount, 2);
    w.StepSeconds(1);
    w.Tap({100, 100});
    EXPECT_EQ(lastCount, 1);
    w.input().QueuePinch(0.5f);
    w.Step();
    EXPECT_FLOAT_EQ(pinch, 2.f);
    EXPECT_NEAR(Gestures::Dampen(0, 1, 10, 0.1f), 1 - std::exp(-1.f), 1e-5f);
}

TEST(Physics, RaycastsHitEnabledCollidersOfActiveObjectsNearestFirst) {
    TestWorld w;
    auto make = [](const char* name, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        return go->AddComponent<SphereCollider>();
    };
    make("Far", 10);
    SphereCollider* nearC = make("Near", 5);
    BoxCollider* box = GameObject::Create("Box")->AddComponent<BoxCollider>();
    box->transform()->SetPosition({0, 0, 7});
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, nearC);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    auto all = physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider, box);
    EXPECT_NEAR(all[1].distance, 6.5f, 1e-4f);

    nearC->SetEnabled(false);
    box->gameObject()->SetActive(false);
    ASSERT_TRUE(physics::Raycast(ray, hit));
    EXPECT_EQ(hit.transform()->gameObject()->name(), "Far");
    EXPECT_FALSE(physics::Raycast(ray, hit, 5));
}

namespace {
struct TriggerLog : Behaviour {
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D* o) override { events.push_back("enter:" + o->gameObject()->name()); }
    void OnTriggerStay2D(Collider2D*) override {
        if (events.empty() || events.back() != "stay") events.push_back("stay");
    }
    void OnTriggerExit2D(Collider2D* o) override { events.push_back("exit:" + o->gameObject()->name()); }
};
} // namespace

TEST(Physics, TwoDimensionalTriggersEnterStayAndExit) {
    TestWorld w(0.02f);
    GameObject* a = GameObject::Create("A");
    a->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* log = a->AddComponent<TriggerLog>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<CircleCollider2D>();
    b->transform()->SetPosition({5, 0, 0});
    w.Step();
    EXPECT_TRUE(log->events.empty());
    b->transform()->SetPosition({0.8f, 0, 0});
    w.Step(3);
    b->transform()->SetPosition({5, 0, 0});
    w.Step();
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:B", "stay", "exit:B"}));
    EXPECT_EQ(physics2d::OverlapPoint({5.2f, 0}), b->GetComponent<Collider2D>());
    auto hit = physics2d::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 0.f, 1e-4f); // the ray starts inside A
}
