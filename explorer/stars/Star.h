#pragma once
// One star of a stars-style explorer scene, named after the star (its title and the key into the
// star texts), with where the camera goes to look at it and its narration. The gallery scenes
// (asteroids, comets, galaxies, ...) use the same component for each of their bodies.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

class Star : public sl::Behaviour {
    SL_COMPONENT(Star, sl::Behaviour)
public:
    int index = 0; // among its siblings, taken when created
    sl::Ref<sl::Transform> cameraPoint;
    sl::AudioClipPtr audioClip_vo;
    std::string facts; // a line of the body's figures for the side panel ("about 9,900 K, 1.71 solar radii")

    void Awake() override { index = transform()->GetSiblingIndex(); }
    void Inspect(sl::Inspector& in) override {
        Base::Inspect(in);
        SL_FIELDS(in, index, cameraPoint, facts);
        in.Value("audioClip_vo", audioClip_vo ? audioClip_vo->name : std::string()); // read only
    }
};

} // namespace starlume
