// Scene values files are read like every content file: a problem names the file and the field
// and leaves the file out whole. The menu and card scenes build and run without theirs, and the
// shipped files load cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kit/SceneValues.h"
#include "tests/catalogue/TempAssets.h"

using namespace sl;
using namespace starlume;

namespace {

struct Values {
    float scale = 1;
    float lookScale = 1;
};

Values Load() {
    return kit::LoadSceneValues<Values>("scenes/test.json", [](FieldReader& in, Values& v) {
        in.Number("scale", v.scale);
        in.Object("look", [&](FieldReader& look) { look.Number("scale", v.lookScale); });
    });
}

// The warnings logged while it lives.
struct Warnings {
    std::vector<std::string> lines;
    int sink = log::AddSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) lines.emplace_back(line);
    });
    ~Warnings() { log::RemoveSink(sink); }
    bool Mention(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

struct AssetsFolder {
    explicit AssetsFolder(const std::filesystem::path& folder) { Folders::SetAssetsFolder(folder); }
    ~AssetsFolder() { Folders::SetAssetsFolder({}); }
};

TEST(SceneValues, AProblemNamesFileAndFieldAndLeavesTheFileOut) {
    struct Case {
        const char* text; // null: no file
        const char* problem;
    } cases[] = {
        {nullptr, "scenes/test.json: not a regular file"},
        {"{", "scenes/test.json: malformed JSON"},
        {"[]", "scenes/test.json: expected an object"},
        {R"({"scale": "big", "look": {"scale": 3}})", "scenes/test.json: scale: expected a number"},
        {R"({"look": {"scale": 3}})", "scenes/test.json: scale: missing field"},
        {R"({"scale": 2, "look": {"scale": 3}, "tint": 1})", "scenes/test.json: tint: unknown field"},
        {R"({"scale": 2, "look": {"scale": 3, "tint": 1}})", "scenes/test.json: look.tint: unknown field"},
        {R"({"scale": 2, "look": 3})", "scenes/test.json: look: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        TempAssets assets;
        if (c.text) assets.Write("scenes/test.json", c.text);
        AssetsFolder folder(assets.Root());
        Warnings warnings;
        const Values values = Load();
        EXPECT_TRUE(warnings.Mention(c.problem)) << (warnings.lines.empty() ? "nothing logged" : warnings.lines[0]);
        EXPECT_FLOAT_EQ(values.scale, 1); // left out whole, the good field too
        EXPECT_FLOAT_EQ(values.lookScale, 1);
    }
    TempAssets assets;
    assets.Write("scenes/test.json", R"({"scale": 2, "look": {"scale": 3}})");
    AssetsFolder folder(assets.Root());
    Warnings warnings;
    const Values values = Load();
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_FLOAT_EQ(values.scale, 2);
    EXPECT_FLOAT_EQ(values.lookScale, 3);
}

struct MenuAndCardScene {
    TestWorld w;
    Scene* menu = nullptr;
    MenuAndCardScene() {
        RegisterScenes(w.scenes());
        menu = w.scenes().LoadScene(kMainMenuSceneName, LoadSceneMode::Additive);
        w.scenes().LoadScene(scene_names::kCombinedAR.data(), LoadSceneMode::Additive);
        w.Step(3);
    }
};

TEST(SceneValues, MenuAndCardScenesRunWithoutTheirValues) {
    // The packaged content without its scenes/ folder.
    TempAssets assets;
    for (const auto& entry : std::filesystem::directory_iterator(PackagedAssets()))
        if (entry.path().filename() != "scenes")
            std::filesystem::create_symlink(entry.path(), assets.Root() / entry.path().filename());
    AssetsFolder folder(assets.Root());
    Warnings warnings;
    MenuAndCardScene scenes;
    EXPECT_TRUE(warnings.Mention("scenes/main-menu.json: not a regular file"));
    EXPECT_TRUE(warnings.Mention("scenes/combined-ar-scene.json: not a regular file"));

    // Cards are still found, shown and placed in orbit mode; there is simply no orbit to build.
    auto& kit = dynamic_cast<tracking::SimulatedTrackingKit&>(tracking::TrackingKit::Instance());
    PlanetsARManager* manager = PlanetsARManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->planetOrder.empty());
    kit.SetCard("Sun", tracking::TrackingStatus::TRACKED, sl::Vector3{0, 0, 5});
    kit.SetCard("Earth", tracking::TrackingStatus::TRACKED, sl::Vector3{2, 0, 5});
    scenes.w.StepSeconds(3);
    manager->OnSwitchMode();
    scenes.w.StepSeconds(3);
    auto* earth = scenes.menu->Find("Cards/Earth")->GetComponent<PlanetMarkerScript>();
    EXPECT_TRUE(earth->GetIsCardActive());
    EXPECT_FLOAT_EQ(earth->speedSliderDefault, 0);
}

TEST(SceneValues, ShippedValuesLoadCleanly) {
    Warnings warnings;
    MenuAndCardScene scenes;
    EXPECT_FALSE(warnings.Mention("scene values")) << warnings.lines[0];
    auto* sun = scenes.menu->Find("Cards/Sun")->GetComponent<PlanetMarkerScript>();
    EXPECT_FLOAT_EQ(sun->pivot->localScale().x, 0.4f);
    EXPECT_EQ(sun->orbits.size(), 8u);
    EXPECT_EQ(PlanetsARManager::Instance()->planetOrder.size(), 8u);
}

} // namespace
