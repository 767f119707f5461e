#include "shell/ToggleSwitch.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

bool ToggleSwitch::isClickable = true;

void ToggleSwitch::Start() {
    image = GetComponent<sl::Image>();
    toggleSwitch = image;
    if (sl::Transform* k = transform()->Find("Knob")) knob = k->gameObject()->GetComponent<sl::Image>();
    isClickable = true;
    clickable = true;
}

void ToggleSwitch::ToggleCallback() {
    if (!isClickable) return;
    if (auto* button = GetComponent<sl::Button>()) button->interactable = false;
    isClickable = false;
    if (isActive) SwitchCallBackOff();
    else SwitchCallbackOn();
    StartRoutine("IEToggleDelay", IEToggleDelay());
}

sl::Routine ToggleSwitch::IEToggleDelay() {
    if (sl::Image* i = image.get()) i->raycastTarget = false;
    co_await sl::WaitSeconds(kLockSeconds);
    isActive = !isActive;
    if (auto* button = GetComponent<sl::Button>()) button->interactable = true;
    if (sl::Image* i = image.get()) i->raycastTarget = true;
    isClickable = true;
    clickable = true;
}

void ToggleSwitch::Slide(sl::Color color, float knobX) {
    if (sl::Image* s = toggleSwitch.get()) sl::tween::Color(s, color, kMoveSeconds);
    sl::Image* k = knob.get();
    if (!k) return;
    sl::tween::Color(k, color, kMoveSeconds);
    sl::tween::LocalMoveX(k->transform(), knobX, kMoveSeconds);
    k->transform()->SetLocalScale({1, 1, 1});
    sl::tween::PunchScale(k->transform(), {-0.5f, -0.5f, -0.5f}, kMoveSeconds, 1, 1);
}

void ToggleSwitch::SwitchCallbackOn() { Slide(onColor, kKnobX); }
void ToggleSwitch::SwitchCallBackOff() { Slide(offColor, -kKnobX); }

sl::Routine ToggleSwitch::IEDelayStart() {
    co_await sl::WaitSeconds(2);
    if (sl::Image* i = image.get()) i->raycastTarget = true;
    isClickable = true;
    clickable = true;
}

void ToggleSwitch::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isActive, clickable, onColor, offColor, toggleSwitch, image, knob);
}

} // namespace starlume
