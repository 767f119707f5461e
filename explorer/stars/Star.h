#pragma once
// One star of a stars-style explorer scene, named after the star (its title and the key into the
// star texts), with where the camera goes to look at it and its narration. The gallery scenes
// (asteroids, comets, galaxies, ...) use the same component for each of their bodies; a body
// whose content comes from a pack is handed its narration by its ObjectAssetGetter.
#include <string>

#include "content/INonARObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

class Star : public sl::Behaviour, public INonARObject {
    SL_COMPONENT(Star, sl::Behaviour, INonARObject)
public:
    int index = 0; // among its siblings, taken when created
    sl::Ref<sl::Transform> cameraPoint;
    std::string facts; // a line of the body's figures for the side panel ("about 9,900 K, 1.71 solar radii")

    sl::AudioClipPtr audioClip_vo() const override { return clip_; }
    void SetAudioClipVo(sl::AudioClipPtr clip) override { clip_ = std::move(clip); }

    void Awake() override { index = transform()->GetSiblingIndex(); }
    void Inspect(sl::Inspector& in) override {
        Base::Inspect(in);
        SL_FIELDS(in, index, cameraPoint, facts);
        in.Value("audioClip_vo", clip_ ? clip_->name : std::string()); // read only
    }

private:
    sl::AudioClipPtr clip_;
};

} // namespace starlume
