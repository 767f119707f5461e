#pragma once
// One probe model of the probes explorer, named after the probe (the key into the probe texts and
// the title shown), with where the camera stops and what it looks at, its dimension lines and
// their labels (one text per dimension: width, depth, height), the bodies it visited, and its pose
// when created, to which the reset button turns it back.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

enum class SatelliteTarget : std::int32_t {
    Mercury = 0,
    Venus = 1,
    Earth = 2,
    Moon = 3,
    Mars = 4,
    Asteroids = 5,
    Ceres = 6,
    Jupiter = 7,
    Saturn = 8,
    Uranus = 9,
    Neptune = 10,
    Pluto = 11,
};

enum class MeasurementUnit : std::int32_t { Meters = 0, Feet = 1 };

class Satellite : public sl::Behaviour {
    SL_COMPONENT(Satellite, sl::Behaviour)
public:
    int index = 0;
    sl::Vector3 origPos;
    sl::Quaternion origRot;
    sl::Ref<sl::Transform> cameraPos, lookPos, dimensionsLines;
    sl::Ref<sl::GameObject> dimensionsCanvas;
    sl::AudioClipPtr m_audioClip;
    std::vector<SatelliteTarget> satelliteTargets;
    bool isHalfRotation = false;
    float width = 0, depth = 0, height = 0; // authoring values; the scene reads the probe texts

    void Awake() override {
        index = transform()->GetSiblingIndex();
        origPos = transform()->position();
        origRot = transform()->rotation();
    }
    void SetAssets() {}

    void Inspect(sl::Inspector& in) override {
        Base::Inspect(in);
        SL_FIELDS(in, index, origPos, origRot, cameraPos, lookPos, dimensionsLines, dimensionsCanvas, satelliteTargets,
                  isHalfRotation, width, depth, height);
        in.Value("audioClip_vo", m_audioClip ? m_audioClip->name : std::string()); // read only
    }
};

// The probes scene's navigator object; its dial is the paged picker.
class Navigator_Satellites : public sl::Behaviour {
    SL_COMPONENT(Navigator_Satellites, sl::Behaviour)
};

} // namespace starlume
