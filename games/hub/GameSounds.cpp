#include "games/hub/GameSounds.h"

#include <filesystem>
#include <string>

#include "ar/narration/ClipLoader.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume::games {

sl::AudioClipPtr GameClip(std::string_view assetName) {
    const std::string name(assetName);
    sl::AudioClipLibrary& library = sl::AudioClipLibrary::Instance();
    if (auto known = library.Find(name)) return known->samples ? known : nullptr;
    std::vector<std::filesystem::path> candidates;
#ifdef STARLUME_GENERATED_DIR
    if (!name.empty() && name.front() != '/' && name.find("..") == std::string::npos)
        candidates.push_back(std::filesystem::path(STARLUME_GENERATED_DIR) / (name + ".wav"));
#endif
    if (auto packaged = sl::Folders::ResolveAsset(name + ".wav")) candidates.push_back(*packaged);
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (auto loaded = LoadClip(path)) {
            auto clip = std::make_shared<sl::AudioClip>(*loaded);
            clip->name = name;
            library.Add(clip);
            return clip;
        }
    }
    sl::log::Warn("games: no sound {}; it stays silent", name);
    auto silent = std::make_shared<sl::AudioClip>();
    silent->name = name; // remembered, so the warning comes once
    library.Add(silent);
    return nullptr;
}

std::vector<sl::AudioClipPtr> GameClips(const std::vector<std::string>& assetNames) {
    std::vector<sl::AudioClipPtr> clips;
    for (const std::string& name : assetNames) clips.push_back(GameClip(name));
    return clips;
}

} // namespace starlume::games
