#pragma once
// The hexagon toggle: its icon slides between two marks as the toggle is switched on and off.
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class UIToggleAnimation : public sl::Behaviour {
    SL_COMPONENT(UIToggleAnimation, sl::Behaviour)
public:
    static constexpr float kSlideSeconds = 0.1f;

    sl::Ref<sl::GameObject> hexIcon, backFrame, initPos, endPos;
    bool isOn = false;
    bool firstRun = true;

    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
