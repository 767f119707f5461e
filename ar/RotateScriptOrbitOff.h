#pragma once
// Turns an orbit pivot each physics step at the session manager's global speed: quickly in
// orbit mode (the planets revolve about the Sun), slowly in single mode.
#include "engine/core/Component.h"

namespace starlume {

class RotateScriptOrbitOff : public sl::Behaviour {
    SL_COMPONENT(RotateScriptOrbitOff, sl::Behaviour)
public:
    float relativeSpeed = 0;
    float dayLenght = 0; // kept for the scenes; not read

    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
