// The explorer scene's values file: the packaged one loads and writes every field cleanly, and a
// write the scene refuses is reported with the object and the field while the others still land.
#include <gtest/gtest.h>

#include "catalogue/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Folders.h"
#include "engine/services/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kit/SceneFields.h"
#include "tests/catalogue/TempAssets.h"

using namespace starlume;

namespace {

// Checks how WriteSceneFields applies a JSON file of values to a scene, both when every write
// succeeds and when some are refused. The first test builds the real scene with its log captured,
// then writes the packaged file again to get the list of problems directly. The second uses a
// small scene and temporary files, so that each refusal has a known cause.
TEST(ExplorerValues, ThePackagedFileBuildsTheSceneWithoutAProblem) {
    sl::TestWorld w;
    sl::log::ScopedCapture log;
    RegisterScenes(w.scenes());
    sl::Scene* scene = w.scenes().LoadScene("Scene_Solarsystem", sl::LoadSceneMode::Additive);
    ASSERT_TRUE(scene);
    EXPECT_FALSE(log.Contains(sl::LogLevel::Warning, "scene values"));
    EXPECT_TRUE(kit::WriteSceneFields(*scene, PackagedAssets(), "scenes/scene-solarsystem.json").empty());
    EXPECT_EQ(scene->Find("Solar System/Earth")->transform()->position().x, 21);
}

TEST(ExplorerValues, RefusedWritesAreReportedAndTheRestLand) {
    sl::TestWorld w;
    sl::GameObject* body = sl::GameObject::CreateIn(*w.scene, "Body");
    TempAssets assets;
    assets.Write("scenes/s.json", R"({"fields": {
        "Body": {"Transform.localPosition": [1, 2, 3], "Transform.localScale": "large", "Nothing.field": 1},
        "Missing": {"Transform.localPosition": [0, 0, 0]}
    }})");
    const auto problems = kit::WriteSceneFields(*w.scene, assets.Root(), "scenes/s.json");
    // One problem each for the scale given as text, the unknown component and the missing object;
    // the position, listed beside them, still lands.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(body->transform()->localPosition(), (sl::Vector3{1, 2, 3}));
    bool scale = false, component = false, missing = false;
    for (const LoadProblem& p : problems) {
        // The flags gather matches over the whole list, so the order of the problems doesn't
        // matter.
        scale |= p.body == "Body" && p.field == "Transform.localScale";
        component |= p.body == "Body" && p.field == "Nothing.field";
        missing |= p.body == "Missing";
    }
    EXPECT_TRUE(scale && component && missing);
    assets.Write("scenes/bad.json", "{ not json");
    // A file that can't be parsed counts as a single problem.
    EXPECT_EQ(kit::WriteSceneFields(*w.scene, assets.Root(), "scenes/bad.json").size(), 1u);
}

} // namespace
