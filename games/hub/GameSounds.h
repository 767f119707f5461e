#pragma once
// The games' sounds by asset name ("narration/names/Earth", "sounds/games/correct"): the clip the
// build generated first (spoken names, effect sounds), then "<assets>/<name>.wav". Loaded clips
// stay in the clip library under that name; a missing one is logged once and plays nothing.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace starlume::games {

sl::AudioClipPtr GameClip(std::string_view assetName);
// The clips of several names, in order (a missing one stays empty).
std::vector<sl::AudioClipPtr> GameClips(const std::vector<std::string>& assetNames);

} // namespace starlume::games
