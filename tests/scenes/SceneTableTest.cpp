// The scenes every build registers: names and build indices are what the shell and saved scene
// references rely on, so they are pinned here; every scene the shell's tables name is registered.
#include <gtest/gtest.h>

#include <string>

#include "content/SceneNames.h"
#include "engine/testing/TestWorld.h"
#include "scenes/SceneRegistry.h"

using namespace starlume;

TEST(SceneTable, NamesAndBuildIndicesStayAsTheyAre) {
    sl::TestWorld w;
    RegisterScenes(w.scenes());
    const char* const expected[] = {
        "Title",
        "Content Bootstrap",
        "Main Menu",
        "Combined AR Scene",
        "VR Combined AR Scene",
        "Mixed Combined AR Scene",
        "Scene_Solarsystem",
        "Scene_PlanetTypes",
        "Scene_Moons",
        "Scene_MoonTypes",
        "Scene_Satellites",
        "Scene_SatelliteTypes",
        "Scene_Stars",
        "Scene_StarTypes",
        "Scene_StarConcepts",
        "Scene_Asteroids",
        "Scene_Comets",
        "Scene_Exoplanets",
        "Scene_Galaxies",
        "Scene_Others",
        "Scene_Expansion1",
        "Scene_Expansion2",
        "GameSelect",
        "No tracker AR",
        "FillInTheBlanks",
        "GuessThePlanet",
        "MatchOrder",
        "0-Splash",
        "Main Menu exp",
    };
    const int count = static_cast<int>(std::size(expected));
    for (int i = 0; i < count; ++i) EXPECT_EQ(w.scenes().NameOfBuildIndex(i), expected[i]) << "build index " << i;
    EXPECT_EQ(w.scenes().NameOfBuildIndex(count), "");
    EXPECT_EQ(w.scenes().RegisteredNames().size(), std::size(expected));
}

TEST(SceneTable, EverySceneTheShellLoadsIsRegistered) {
    sl::TestWorld w;
    RegisterScenes(w.scenes());
    for (const auto& [selection, scene] : scene_names::kNonArScenes)
        EXPECT_TRUE(w.scenes().IsRegistered(scene)) << selection << " -> " << scene;
    for (std::string_view scene : scene_names::kUnloadOrder) EXPECT_TRUE(w.scenes().IsRegistered(scene)) << scene;
    for (std::string_view scene : scene_names::kQuizGames) EXPECT_TRUE(w.scenes().IsRegistered(scene)) << scene;
}
