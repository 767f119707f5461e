#pragma once
// Turns by rotateSpeed degrees once every interval seconds (a ticking rotation).
#include "engine/core/Component.h"

namespace starlume {

class StepRotateScript : public sl::Behaviour {
    SL_COMPONENT(StepRotateScript, sl::Behaviour)
public:
    float rotateSpeed = 0;
    float interval = 1;
    float timer = 0;

    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
