#pragma once
// The application's scenes: their names, matched exactly, and the one table of every scene with
// its build index, which registration reads (scenes/SceneRegistry.cpp gives each scene that has
// one its builder; the others are stand-ins). Also the tables of the mode switch.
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
inline constexpr std::string_view kSolarSystem = "Scene_Solarsystem";
inline constexpr std::string_view kPlanetTypes = "Scene_PlanetTypes";
inline constexpr std::string_view kMoons = "Scene_Moons";
inline constexpr std::string_view kMoonTypes = "Scene_MoonTypes";
inline constexpr std::string_view kSatellites = "Scene_Satellites";
inline constexpr std::string_view kSatelliteTypes = "Scene_SatelliteTypes";
inline constexpr std::string_view kStars = "Scene_Stars";
inline constexpr std::string_view kStarTypes = "Scene_StarTypes";
inline constexpr std::string_view kStarConcepts = "Scene_StarConcepts";
inline constexpr std::string_view kAsteroids = "Scene_Asteroids";
inline constexpr std::string_view kComets = "Scene_Comets";
inline constexpr std::string_view kExoplanets = "Scene_Exoplanets";
inline constexpr std::string_view kGalaxies = "Scene_Galaxies";
inline constexpr std::string_view kOthers = "Scene_Others";
inline constexpr std::string_view kExpansion1 = "Scene_Expansion1";
inline constexpr std::string_view kExpansion2 = "Scene_Expansion2";
inline constexpr std::string_view kGameSelect = "GameSelect";
inline constexpr std::string_view kNoTrackerAR = "No tracker AR";
inline constexpr std::string_view kFillInTheBlanks = "FillInTheBlanks";
inline constexpr std::string_view kGuessThePlanet = "GuessThePlanet";
inline constexpr std::string_view kMatchOrder = "MatchOrder";
inline constexpr std::string_view kSplash = "0-Splash";
inline constexpr std::string_view kMainMenuExp = "Main Menu exp";

struct SceneEntry {
    std::string_view name;
    int buildIndex;
};

// Every scene, in build-index order.
inline constexpr std::array<SceneEntry, 29> kScenes{{
    {kTitle, 0},           {kBootstrap, 1},       {kMainMenu, 2},    {kCombinedAR, 3},   {kVRCombinedAR, 4},
    {kMixedCombinedAR, 5}, {kSolarSystem, 6},     {kPlanetTypes, 7}, {kMoons, 8},        {kMoonTypes, 9},
    {kSatellites, 10},     {kSatelliteTypes, 11}, {kStars, 12},      {kStarTypes, 13},   {kStarConcepts, 14},
    {kAsteroids, 15},      {kComets, 16},         {kExoplanets, 17}, {kGalaxies, 18},    {kOthers, 19},
    {kExpansion1, 20},     {kExpansion2, 21},     {kGameSelect, 22}, {kNoTrackerAR, 23}, {kFillInTheBlanks, 24},
    {kGuessThePlanet, 25}, {kMatchOrder, 26},     {kSplash, 27},     {kMainMenuExp, 28},
}};

constexpr bool BuildIndicesFollowTheTable() {
    for (std::size_t i = 0; i < kScenes.size(); ++i)
        if (kScenes[i].buildIndex != static_cast<int>(i)) return false;
    return true;
}
static_assert(BuildIndicesFollowTheTable(), "build indices run 0, 1, 2... in table order");

// Non-card selection value -> the scene it loads.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kNonArScenes{{
    {"Planets", kSolarSystem},
    {"PlanetTypes", kPlanetTypes},
    {"Moons", kMoons},
    {"MoonTypes", kMoonTypes},
    {"Satellites", kSatellites},
    {"SatelliteTypes", kSatelliteTypes},
    {"Stars", kStars},
    {"StarTypes", kStarTypes},
    {"StarConcepts", kStarConcepts},
    {"Asteroids", kAsteroids},
    {"Comets", kComets},
    {"Exoplanets", kExoplanets},
    {"Galaxies", kGalaxies},
    {"Others", kOthers},
    {"Expansion1", kExpansion1},
    {"Expansion2", kExpansion2},
    {"Game", kGameSelect},
    {"NoTrackerAR", kNoTrackerAR},
}};

inline std::optional<std::string_view> NonArSceneFor(std::string_view selection) {
    for (const auto& [key, scene] : kNonArScenes)
        if (key == selection) return scene;
    return std::nullopt;
}

// The content scenes in the order a switch looks for the one to unload.
inline constexpr std::array<std::string_view, 24> kUnloadOrder{
    kCombinedAR,      kVRCombinedAR,   kNoTrackerAR, kMixedCombinedAR, kSatellites, kSatelliteTypes,
    kMoons,           kMoonTypes,      kSolarSystem, kPlanetTypes,     kStars,      kStarTypes,
    kStarConcepts,    kAsteroids,      kComets,      kExoplanets,      kOthers,     kGalaxies,
    kFillInTheBlanks, kGuessThePlanet, kMatchOrder,  kGameSelect,      kExpansion1, kExpansion2,
};

inline constexpr std::array<std::string_view, 3> kQuizGames{kFillInTheBlanks, kGuessThePlanet, kMatchOrder};

} // namespace starlume::scene_names
