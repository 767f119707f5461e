#pragma once
// A planet of the solar-system explorer: its size beside the Sun model shown while it is focused,
// its rotation and revolution speeds, its orbit line's colours, its models (normal, X-ray,
// structure, crust) and the narration of its structure layers. Each physics step it turns its
// models about their own up axis.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace starlume {

class CamController;

class HeavenlyObject : public sl::Behaviour {
    SL_COMPONENT(HeavenlyObject, sl::Behaviour)
public:
    float sunRelativeSize = 1;
    float defaultValue = 0;
    float rotSpd = 1;
    float rotSpdMultiplier = 1;
    float revSpdModifier = 1;
    float speedPercent = 0.05f;
    sl::Ref<sl::Transform> mesh_normal, mesh_xray, mesh_structure, mesh_crust;
    sl::Color orbitLineColorNormal{1, 1, 1, 0.2f};
    sl::Color orbitLineColorXray{0, 1, 1, 0.2f};
    sl::Ref<CamController> cc;
    std::vector<sl::AudioClipPtr> structureClips;

    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
