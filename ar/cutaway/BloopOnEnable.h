#pragma once
// A legend item that pops when it appears: back to its authored scale, then a short punch.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace starlume {

class BloopOnEnable : public sl::Behaviour {
    SL_COMPONENT(BloopOnEnable, sl::Behaviour)
public:
    sl::Vector3 initScale;

    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
