// The end of the process through World::ExitProcess: the scenes' handlers run and the services go
// newest first, in the order of a world's destruction, then the program's last step, then the exit
// with the given status; what the settings store had not written yet is on disk afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/services/Settings.h"
#include "engine/testing/TestWorld.h"

using namespace sl;

namespace {

// Says on standard error when its object is disabled and destroyed.
class Noisy : public Behaviour {
    SL_COMPONENT(Noisy, Behaviour)
public:
    void OnDisable() override { std::fprintf(stderr, "[disabled %s]", gameObject()->name().c_str()); }
    void OnDestroy() override { std::fprintf(stderr, "[destroyed %s]", gameObject()->name().c_str()); }
};

// A service installed after the scenes were built: it goes before the engine's own machinery,
// and by then every scene object reads as destroyed.
struct Watcher {
    Ref<GameObject> watched;
    ~Watcher() { std::fprintf(stderr, "[watcher gone, object %s]", watched ? "still there" : "gone"); }
};

std::filesystem::path FreshFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

TEST(ProcessExitDeathTest, HandlersThenServicesThenTheProgramsLastStepThenTheStatus) {
    const auto folder = FreshFolder("starlume-process-exit");
    const auto run = [&folder] {
        TestWorld w;
        GameObject* root = GameObject::CreateIn(*w.scene, "Root");
        root->AddComponent<Noisy>();
        GameObject::CreateIn(*w.scene, "Child", root->transform())->AddComponent<Noisy>();
        GameObject::CreateIn(*w.scene, "Asleep")->SetActive(false);
        w.Step();
        w.services().Emplace<Watcher>().watched = root;
        // Changed after the last frame's save: only the store's own teardown can write it.
        w.services().Emplace<Settings>(folder).SetInt("volume", 7);
        w.ExitProcess(3, [] { std::fprintf(stderr, "[after services]"); });
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(3),
                "\\[disabled Root\\]\\[disabled Child\\]\\[destroyed Root\\]\\[destroyed Child\\]"
                "\\[watcher gone, object gone\\]\\[after services\\]$");
    Settings reread(folder);
    EXPECT_EQ(reread.GetInt("volume", 0), 7);
    std::filesystem::remove_all(folder);
}
