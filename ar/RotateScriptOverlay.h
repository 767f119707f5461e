#pragma once
// Turns an overlay model by a fixed number of degrees each physics step.
#include "engine/core/Component.h"

namespace starlume {

class RotateScriptOverlay : public sl::Behaviour {
    SL_COMPONENT(RotateScriptOverlay, sl::Behaviour)
public:
    float speed = 0.15f;

    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
