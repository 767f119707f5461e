// Every scene of the scene table, built and started over the menu scene as the shell loads it,
// leaves no reference empty that it needs (scenes/OptionalReferences.h lists those that may be);
// and an empty one, as the sound section's sliders once were, is reported by name.
#include <gtest/gtest.h>

#include <string>

#include "ar/IMarkerScript.h"
#include "audio/UniversalBGM.h"
#include "content/SceneNames.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestWorld.h"
#include "engine/testing/WiringAudit.h"
#include "scenes/OptionalReferences.h"
#include "scenes/SceneRegistry.h"

namespace {

namespace names = starlume::scene_names;

// What the mode switch does after it loads a card scene: every card's marker starts again and
// hands its parts to the new scene's session manager.
void RestartCardMarkers(sl::World& world) {
    sl::GameObject* cards = world.scenes().GetSceneByName(names::kMainMenu)->Find("Cards");
    for (sl::Transform* card : cards->transform()->children())
        for (auto& c : card->gameObject()->components())
            if (auto* marker = dynamic_cast<starlume::IMarkerScript*>(c.get())) marker->Restart();
}

std::string Describe(const std::vector<sl::WiringProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.path + " " + p.field + "\n";
    return all;
}

TEST(WiringAudit, EveryScenesNeededReferencesAreSet) {
    sl::TestWorld world;
    starlume::RegisterScenes(world.scenes());
    for (std::string_view first : {names::kTitle, names::kBootstrap}) {
        ASSERT_TRUE(world.scenes().LoadScene(first)) << first;
        world.Step(2);
        EXPECT_EQ(Describe(sl::AuditWiring(starlume::OptionalReferences())), "") << first;
    }
    ASSERT_TRUE(world.scenes().LoadScene(names::kMainMenu));
    world.Step(2);
    for (const names::SceneEntry& entry : names::kScenes) {
        if (entry.buildIndex <= 2) continue; // the title, the bootstrap and the menu itself
        ASSERT_TRUE(world.scenes().LoadScene(entry.name, sl::LoadSceneMode::Additive)) << entry.name;
        if (entry.name == names::kMixedCombinedAR) RestartCardMarkers(world);
        world.Step(2);
        EXPECT_EQ(Describe(sl::AuditWiring(starlume::OptionalReferences())), "") << entry.name;
        world.scenes().UnloadScene(entry.name);
        world.Step();
    }
}

TEST(WiringAudit, AnEmptyReferenceIsReportedWithItsObjectAndField) {
    sl::TestWorld world;
    starlume::RegisterScenes(world.scenes());
    ASSERT_TRUE(world.scenes().LoadScene(names::kMainMenu));
    world.Step(2);
    ASSERT_EQ(Describe(sl::AuditWiring(starlume::OptionalReferences())), "");
    starlume::UniversalBGM::instance()->volumeSliderVO.reset();
    const auto problems = sl::AuditWiring(starlume::OptionalReferences());
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].path, "Main Menu/Audio");
    EXPECT_EQ(problems[0].field, "UniversalBGM.volumeSliderVO");
}

} // namespace
