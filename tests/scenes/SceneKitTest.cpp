// The scene kit's bindings: a control bound to a component reaches it while it lives, through a
// member function or a handler given the event's values, and nothing once it is destroyed.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/testing/TestWorld.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"

using namespace sl;
using namespace starlume;

namespace {

int calls = 0; // every call that reached a Counter, live or not

struct Counter : public Behaviour {
    SL_COMPONENT(Counter, Behaviour)
public:
    int clicks = 0;
    float last = 0;
    void Click() {
        ++calls;
        ++clicks;
    }
};

TEST(SceneKit, BoundControlsReachTheirComponentUntilItIsDestroyed) {
    TestWorld w;
    GameObject* canvas = kit::RootCanvas(*w.scene, "Canvas", 0);
    Button* button = kit::PushButton(*w.scene, "Button", canvas, {0, 0}, {100, 40}, "Tap", Color::White());
    auto* slider = kit::Rect(*w.scene, "Slider", canvas, {0, -60}, {200, 20})->AddComponent<Slider>();
    auto* counter = GameObject::Create("Target")->AddComponent<Counter>();
    kit::OnClick(button, counter, &Counter::Click);
    kit::Bind(slider->onValueChanged, counter, [](Counter& c, float value) {
        ++calls;
        c.last = value;
    });

    button->onClick.Raise();
    slider->onValueChanged.Raise(0.25f);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FLOAT_EQ(counter->last, 0.25f);

    Destroy(counter->gameObject());
    w.Step();
    button->onClick.Raise();
    slider->onValueChanged.Raise(0.5f);
    EXPECT_EQ(calls, 2);
}

} // namespace
