#pragma once
// Keeps an atmosphere shell facing the world origin each frame.
#include "engine/core/Component.h"

namespace starlume {

class AtmosphereLookat : public sl::Behaviour {
    SL_COMPONENT(AtmosphereLookat, sl::Behaviour)
public:
    void Update() override;
};

} // namespace starlume
