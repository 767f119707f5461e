#pragma once
// The speed slider: sets how fast the bodies turn (the session manager's globalSpeed).
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class SpeedSlider : public sl::Behaviour {
    SL_COMPONENT(SpeedSlider, sl::Behaviour)
public:
    // The latest to wake.
    static SpeedSlider* Instance();

    sl::Ref<sl::Slider> slider;

    // globalSpeed = slider value x 70 / 5.
    void ChangeSpeed();
    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection changes_;
};

} // namespace starlume
