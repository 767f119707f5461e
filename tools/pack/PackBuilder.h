#pragma once
// Builds a content pack from its definition (assets/packs/<key>.json): every source the models
// and clips name ("stellarium:<path>" under Debian's stellarium-data, "narration:<Name>" among
// the build's spoken narrations, "assets:<path>" in the assets folder) goes into the archive
// under models/, textures/ or clips/, OBJ meshes scaled to the model's "size" and centred, and
// the manifest (Objects.json) names those entries. The archive is written with fixed times, so
// the same sources give the same bytes and the same digest.
#include <filesystem>
#include <string>

namespace starlume::packtool {

struct Sources {
    std::filesystem::path stellarium;
    std::filesystem::path narration;
    std::filesystem::path assets;
};

struct BuiltPack {
    std::string key;
    std::filesystem::path archive;
    std::filesystem::path thumbnail;
    std::filesystem::path entry; // the catalogue entry: FileSize, Version, Sha256
};

// Writes "<out>/<key>.zip", "<out>/<key>.jpg" and "<out>/<key>.entry.json"; false with `error`.
bool BuildPack(const std::filesystem::path& definition, const Sources& sources, const std::filesystem::path& out,
               BuiltPack& built, std::string& error);

} // namespace starlume::packtool
