#pragma once
// The manifest of a content pack, "Objects.json" at the archive's root: the holder category, the
// models (each a set of meshes with their textures, colours and transforms) and the narration
// clips, naming the archive's entries they are made of.
//
//   {"category": "Comets",
//    "models": [{"name": "Halley", "scale": [1, 1, 1],
//                "meshes": [{"mesh": "models/halley.obj", "texture": "textures/dust.png",
//                            "color": [0.8, 0.8, 0.8, 1], "rotation": [0, 90, 0]}]}],
//    "clips": [{"name": "Halley", "file": "clips/Halley.wav"}]}
//
// A mesh is a built-in kind ("sphere", "cube", "quad", "plane", "cylinder", "ring") or an OBJ
// entry of the archive.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starlume::packs {

inline constexpr std::string_view kManifestName = "Objects.json";

struct PackTransform {
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> rotation{0, 0, 0}; // Euler angles in degrees
    std::array<float, 3> scale{1, 1, 1};
};

struct PackMesh {
    std::string mesh;
    std::string texture; // an archive entry, or empty
    std::array<float, 4> color{1, 1, 1, 1};
    PackTransform transform;
};

struct PackModel {
    std::string name;
    PackTransform transform;
    std::vector<PackMesh> meshes;
};

struct PackClipEntry {
    std::string name;
    std::string file;
};

struct PackManifest {
    std::string category;
    std::vector<PackModel> models;
    std::vector<PackClipEntry> clips;

    // The archive entries the manifest names (meshes that are not built in, textures, clips).
    std::vector<std::string> EntriesNamed() const;
};

bool IsBuiltInMesh(std::string_view mesh);

// The manifest in `text`, or none with `error` saying what is wrong: not JSON, no category, a
// model or clip without a name, two models or two clips of one name, a mesh or file missing.
std::optional<PackManifest> ParsePackManifest(std::string_view text, std::string& error);

} // namespace starlume::packs
