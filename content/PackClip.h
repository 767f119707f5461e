#pragma once
// A narration clip from a pack's bytes (a WAV or any sound file libsndfile reads): its length
// from the header now, its samples decoded from memory when it first plays.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace starlume::packs {

// Null when the bytes are not a readable sound.
sl::AudioClipPtr ClipFromBytes(std::string name, std::shared_ptr<const std::string> bytes);

} // namespace starlume::packs
