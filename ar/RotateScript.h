#pragma once
// Turns a planet model about its axis each physics step, at its own speed or at the session
// manager's global speed (slower in orbit mode).
#include "engine/core/Component.h"

namespace starlume {

class RotateScript : public sl::Behaviour {
    SL_COMPONENT(RotateScript, sl::Behaviour)
public:
    bool isIndependent = false;
    float independentSpeed = 0;
    float relativespeed = 1;
    float rotateSpeedLocal = 0.5f; // kept for the scenes; not read

    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
