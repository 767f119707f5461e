#pragma once
// Keeps a pivot turned with the viewer: each physics step it takes the world rotation of the
// tracking kit's AR camera.
#include "engine/core/Component.h"

namespace starlume {

class PlanetAutorotate : public sl::Behaviour {
    SL_COMPONENT(PlanetAutorotate, sl::Behaviour)
public:
    void FixedUpdate() override;
};

} // namespace starlume
