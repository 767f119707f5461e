#pragma once
// A world with every scene registered, a private data folder and a tracking kit that can refuse
// mode changes, for the shell's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ar/GlobalARManager.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/Folders.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"
#include "shell/AccountSceneManager.h"
#include "shell/ArvrManager.h"

namespace shelltest {

namespace fs = std::filesystem;
using starlume::GlobalARManager;
using State = GlobalARManager::SceneState;

// Refuses the next `refusals` mode changes, as a kit that is not ready yet would.
class RefusingKit : public starlume::tracking::SimulatedTrackingKit {
public:
    int refusals = 0;
    void SetTrackingMode(starlume::tracking::TrackingMode mode) override {
        if (refusals > 0) {
            --refusals;
            Record("refused " + std::string(starlume::tracking::ToString(mode)));
            return;
        }
        SimulatedTrackingKit::SetTrackingMode(mode);
    }
};

// Whether `expected` appears in `calls` in order (other calls may come between).
inline bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& c : calls)
        if (at < expected.size() && c == expected[at]) ++at;
    return at == expected.size();
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("starlume-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        sl::Folders::SetDataFolder(data);
        world = std::make_unique<sl::TestWorld>(1.f / 30.f);
        auto k = std::make_unique<RefusingKit>();
        kit = k.get();
        starlume::tracking::TrackingKit::Install(std::move(k));
        starlume::RegisterScenes(world->scenes());
        world->scenes().sceneLoaded.Add(
            [this](sl::Scene* s, sl::LoadSceneMode) { sceneLog.push_back("load " + s->name()); });
        world->scenes().sceneUnloaded.Add([this](const std::string& n) { sceneLog.push_back("unload " + n); });
    }

    void TearDown() override {
        world.reset(); // its kit and device go with it
        sl::Folders::SetDataFolder({});
        fs::remove_all(data);
    }

    // The menu scene with the card scene loaded, as after the start-up road.
    void StartMenu() {
        ASSERT_TRUE(world->scenes().LoadScene("Main Menu", sl::LoadSceneMode::Additive));
        world->StepSeconds(1);
        ASSERT_TRUE(loaded("Combined AR Scene"));
        kit->ClearCalls();
        sceneLog.clear();
    }

    bool loaded(const std::string& name) const { return world->scenes().IsLoaded(name); }
    starlume::ArvrManager& switcher() const { return *starlume::ArvrManager::instance(); }
    GlobalARManager& monitor() const { return *GlobalARManager::instance(); }
    sl::GameObject* menuObject(const std::string& path) const {
        return world->scenes().GetSceneByName("Main Menu")->Find(path);
    }

    RefusingKit* kit = nullptr;
    fs::path data;
    std::unique_ptr<sl::TestWorld> world;
    std::vector<std::string> sceneLog;
};

} // namespace shelltest
