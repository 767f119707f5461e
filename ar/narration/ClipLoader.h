#pragma once
// Narration clips, read with libsndfile: a clip's length comes from its file's header, and its
// samples are decoded when it first plays. A missing or unreadable file is logged and gives no
// clip; the body stays silent.
#include <filesystem>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace starlume {

// Reads a sound file into a clip named after the file's stem; nullptr when it cannot be read.
sl::AudioClipPtr LoadClip(const std::filesystem::path& path);

// The narration of a body by its record name: the generated clip of the build first, then
// "<assets>/narration/<name>.wav". Loaded clips are kept in the clip library by that name.
sl::AudioClipPtr NarrationClipFor(std::string_view bodyName);

} // namespace starlume
