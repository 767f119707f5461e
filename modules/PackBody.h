#pragma once
// A body of a pack's scene: it takes its model and narration through its ObjectAssetGetter and
// speaks the narration when its listen button is pressed.
#include "content/INonARObject.h"
#include "engine/core/Component.h"

namespace sl {
class AudioSource;
}

namespace starlume {

class PackBody : public sl::Behaviour, public INonARObject {
    SL_COMPONENT(PackBody, sl::Behaviour, INonARObject)
public:
    sl::Ref<sl::AudioSource> voice;
    float turnSpeed = 12; // degrees a second about the vertical

    sl::AudioClipPtr audioClip_vo() const override { return clip_; }
    void SetAudioClipVo(sl::AudioClipPtr clip) override { clip_ = std::move(clip); }
    void OnClickListen();

    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::AudioClipPtr clip_;
};

} // namespace starlume
