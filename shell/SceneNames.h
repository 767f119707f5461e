#pragma once
// The names of the scenes the shell loads, matched exactly, and the tables of the mode switch.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace starlume::scene_names {

inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kBootstrap = "Content Bootstrap";
inline constexpr std::string_view kMainMenu = "Main Menu";
inline constexpr std::string_view kCombinedAR = "Combined AR Scene";
inline constexpr std::string_view kVRCombinedAR = "VR Combined AR Scene";
inline constexpr std::string_view kMixedCombinedAR = "Mixed Combined AR Scene";
inline constexpr std::string_view kNoTrackerAR = "No tracker AR";
inline constexpr std::string_view kGameSelect = "GameSelect";
inline constexpr std::string_view kSplash = "0-Splash";
inline constexpr std::string_view kMainMenuExp = "Main Menu exp";

// Non-card selection value -> the scene it loads.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kNonArScenes{{
    {"Planets", "Scene_Solarsystem"},
    {"PlanetTypes", "Scene_PlanetTypes"},
    {"Moons", "Scene_Moons"},
    {"MoonTypes", "Scene_MoonTypes"},
    {"Satellites", "Scene_Satellites"},
    {"SatelliteTypes", "Scene_SatelliteTypes"},
    {"Stars", "Scene_Stars"},
    {"StarTypes", "Scene_StarTypes"},
    {"StarConcepts", "Scene_StarConcepts"},
    {"Asteroids", "Scene_Asteroids"},
    {"Comets", "Scene_Comets"},
    {"Exoplanets", "Scene_Exoplanets"},
    {"Galaxies", "Scene_Galaxies"},
    {"Others", "Scene_Others"},
    {"Expansion1", "Scene_Expansion1"},
    {"Expansion2", "Scene_Expansion2"},
    {"Game", "GameSelect"},
    {"NoTrackerAR", "No tracker AR"},
}};

inline std::optional<std::string_view> NonArSceneFor(std::string_view selection) {
    for (const auto& [key, scene] : kNonArScenes)
        if (key == selection) return scene;
    return std::nullopt;
}

// The content scenes in the order a switch looks for the one to unload.
inline constexpr std::array<std::string_view, 24> kUnloadOrder{
    "Combined AR Scene",  "VR Combined AR Scene", "No tracker AR",    "Mixed Combined AR Scene",
    "Scene_Satellites",   "Scene_SatelliteTypes", "Scene_Moons",      "Scene_MoonTypes",
    "Scene_Solarsystem",  "Scene_PlanetTypes",    "Scene_Stars",      "Scene_StarTypes",
    "Scene_StarConcepts", "Scene_Asteroids",      "Scene_Comets",     "Scene_Exoplanets",
    "Scene_Others",       "Scene_Galaxies",       "FillInTheBlanks",  "GuessThePlanet",
    "MatchOrder",         "GameSelect",           "Scene_Expansion1", "Scene_Expansion2",
};

inline constexpr std::array<std::string_view, 3> kQuizGames{"FillInTheBlanks", "GuessThePlanet", "MatchOrder"};

} // namespace starlume::scene_names
