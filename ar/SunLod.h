#pragma once
// The Sun model's level of detail: the nearer the viewer, the redder and larger its glow; far
// away it turns yellow, then white. Runs each physics step while a card scene is loaded.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace sl {
class GameObject;
}

namespace starlume {

class SunLod : public sl::Behaviour {
    SL_COMPONENT(SunLod, sl::Behaviour)
public:
    float minDist = 25;
    // 0 to 255 per channel.
    sl::Color redColor, yellowColor, brownColor, whiteColor;
    sl::Ref<sl::Material> atmos;
    sl::Ref<sl::Material> sunMat;
    sl::Ref<sl::GameObject> sunGlow;
    sl::Ref<sl::GameObject> sunRay;
    float atmosValAdd = 0;
    sl::Ref<sl::GameObject> cam;
    sl::Ref<sl::GameObject> sunFX;
    float colAlpha = 0;
    float minVal = -0.1f; // kept for the scenes; not read

    void Start() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
