#pragma once
// What an explorer body is to the content it takes from a pack: the narration clip it speaks.
#include "engine/audio/AudioClip.h"

namespace starlume {

class INonARObject {
public:
    virtual ~INonARObject() = default;
    virtual sl::AudioClipPtr audioClip_vo() const = 0;
    virtual void SetAudioClipVo(sl::AudioClipPtr clip) = 0;
};

} // namespace starlume
