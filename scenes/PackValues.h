#pragma once
// The content modules of the build (assets/scenes/packs.json): the download menu's words, its
// groups, and per module the catalogue key, title, the non-card scene it opens and its group.
// The bootstrap takes its catalogue keys from here too, and the probes' and nebulae's pack scenes
// their bodies (the comets and galaxies explorers show the catalogue's records and only take their
// content from the pack).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace starlume {

struct PackModuleValues {
    std::string key, title, scene, blurb;
    float group = 0;
    std::vector<std::string> bodies; // the pack's model names a row scene shows
    float turn = 0; // degrees a second each body turns about its vertical
};

struct PackValues {
    std::string title, intro;
    std::vector<std::string> groups;
    std::vector<PackModuleValues> modules;
    std::array<float, 4> fallbackColor{1, 1, 1, 1}; // the scene's stand-in model while a pack is missing
    float depth = 8; // how far in front of the camera a pack's scene shows its bodies
    std::string downloadNote; // shown in a pack's scene while the pack is missing; "{title}" is the pack's title
    std::vector<std::string> Keys() const;
    // The module whose pack a scene ("Scene_Comets") shows, or none.
    const PackModuleValues* ModuleOpening(std::string_view sceneName) const;
    std::string DownloadNoteFor(const PackModuleValues& module) const;
};

PackValues LoadPackValues();

} // namespace starlume
