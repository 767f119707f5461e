#include "app/runner/HeadlessApp.h"

#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "app/runner/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/testing/Props.h"
#include "engine/world/World.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SharedContent.h"

namespace starlume {
namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }
} // namespace

int RunHeadless(sl::World& world, const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    // The body records are not waited for here: their read began at start-up, and the first scene
    // that needs them takes them meanwhile read (or reads them then).
    RegisterScenes(world.scenes());

    int code = 0;
    if (!options.scriptPath.empty()) {
        ScriptRunner runner(out, err);
        code = runner.RunFile(options.scriptPath);
    } else {
        std::string first = world.scenes().NameOfBuildIndex(0);
        if (!world.scenes().LoadScene(first)) {
            err << "starlume: the first scene could not be loaded\n";
            SharedContent(); // reports the records' problems, as every run does
            return 2;
        }
        if (!options.dumpScene) {
            out << "Starlume is running headless on the scene \"" << first
                << "\" (there is no window yet); press Ctrl+C to stop.\n";
            out.flush();
        }
        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        const auto start = last;
        const double limit = options.dumpScene && options.seconds <= 0 ? 0.1 : options.seconds;
        while (!g_interrupted && !world.quitRequested) {
            int fps = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : 60;
            auto next = last + std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(next);
            auto now = clock::now();
            world.Frame(std::chrono::duration<float>(now - last).count());
            last = now;
            if (limit > 0 && std::chrono::duration<double>(now - start).count() >= limit) break;
        }
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    // A run whose scenes never needed the records still reports the problems found in them.
    SharedContent();
    if (options.dumpScene) out << sl::DumpScenes().dump(2) << "\n";
    // A run ended by the application itself with an error (a missing --video file) says so.
    if (code == 0 && sl::Device::Shared().quit.isRequested()) code = sl::Device::Shared().quit.exitCode();
    return code;
}

} // namespace starlume
