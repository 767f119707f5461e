#pragma once
// An animated on/off switch: the knob slides and the colours change; every switch shares one lock
// so that a second switch cannot be flipped while one is still moving.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sl {
class Image;
}

namespace starlume {

class ToggleSwitch : public sl::Behaviour {
    SL_COMPONENT(ToggleSwitch, sl::Behaviour)
public:
    static constexpr float kKnobX = 35;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr double kLockSeconds = 0.4;
    // Shared by every switch.
    static bool isClickable;

    bool isActive = false;
    bool clickable = false;
    sl::Color onColor = sl::Color::Cyan();
    sl::Color offColor = sl::Color::Gray();
    sl::Ref<sl::Image> toggleSwitch, image, knob;

    void Start() override;
    void ToggleCallback();
    void SwitchCallbackOn();
    void SwitchCallBackOff();
    sl::Routine IEDelayStart();
    void Inspect(sl::Inspector& in) override;

private:
    void Slide(sl::Color color, float knobX);
    sl::Routine IEToggleDelay();
};

} // namespace starlume
