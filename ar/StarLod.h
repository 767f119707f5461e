#pragma once
// A star model's level of detail: its atmosphere and glow follow the viewer's distance.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace sl {
class GameObject;
}

namespace starlume {

class StarLod : public sl::Behaviour {
    SL_COMPONENT(StarLod, sl::Behaviour)
public:
    bool isOverlay = false;
    sl::Ref<sl::Material> atmos;
    float atmosValAdd = 0;
    sl::Ref<sl::GameObject> cam;
    sl::Ref<sl::GameObject> starFX;

    void Start() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
