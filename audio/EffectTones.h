#pragma once
// Generated interface sounds: short tones, one per effect index, until recorded effects ship.
// Their samples are made when a tone first plays (AudioClip::Samples).
#include <vector>

#include "engine/audio/AudioClip.h"

namespace starlume {

std::vector<sl::AudioClipPtr> MakeEffectTones();

} // namespace starlume
