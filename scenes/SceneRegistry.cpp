#include "scenes/SceneRegistry.h"

#include <string>

#include "engine/core/Scene.h"
#include "scenes/SceneBuilders.h"

namespace starlume {
namespace {

namespace names = scene_names;

struct SceneBuilderRow {
    std::string_view name;
    void (*build)(sl::Scene&);
};

// The scenes that have a builder of their own; every other scene of the table is a stand-in
// (BuildStandInScene) until its builder arrives.
constexpr SceneBuilderRow kBuilders[] = {
    {names::kTitle, BuildTitleScene},
    {names::kBootstrap, BuildContentBootstrapScene},
    {names::kMainMenu, BuildMainMenuScene},
    {names::kCombinedAR, BuildCombinedARScene},
    {names::kVRCombinedAR, BuildVRCombinedARScene},
    {names::kMixedCombinedAR, BuildMixedCombinedARScene},
    {names::kNoTrackerAR, BuildNoTrackerScene},
    {names::kSolarSystem, BuildExplorerSolarSystemScene},
    {names::kMoons, BuildMoonsScene},
    {names::kSatellites, BuildSatellitesScene},
    {names::kStars, BuildStarsScene},
    {names::kPlanetTypes, BuildPlanetTypesScene},
    {names::kMoonTypes, BuildGalleryScene},
    {names::kSatelliteTypes, BuildGalleryScene},
    {names::kStarTypes, BuildGalleryScene},
    {names::kStarConcepts, BuildGalleryScene},
    {names::kAsteroids, BuildGalleryScene},
    {names::kComets, BuildGalleryScene},
    {names::kExoplanets, BuildGalleryScene},
    {names::kGalaxies, BuildGalleryScene},
    {names::kOthers, BuildGalleryScene},
    {names::kGameSelect, BuildGameSelectScene},
    {names::kFillInTheBlanks, BuildFillInTheBlanksScene},
    {names::kGuessThePlanet, BuildGuessThePlanetScene},
    {names::kMatchOrder, BuildMatchOrderScene},
    // The probes' content pack shows its models in a row (a stand-in while it is not installed).
    {names::kExpansion1, BuildPackGalleryScene},
    {names::kExpansion2, BuildPackGalleryScene},
};

void (*BuilderOf(std::string_view scene))(sl::Scene&) {
    for (const SceneBuilderRow& row : kBuilders)
        if (row.name == scene) return row.build;
    return BuildStandInScene;
}

} // namespace

void RegisterScenes(sl::SceneManager& scenes) {
    for (const names::SceneEntry& scene : names::kScenes)
        scenes.Register(std::string(scene.name), scene.buildIndex, BuilderOf(scene.name));
}

} // namespace starlume
