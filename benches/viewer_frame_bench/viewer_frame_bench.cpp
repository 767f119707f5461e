// Frame cost of the VR scene over the menu scene, physics steps and the gaze included, with the
// head looking at the sky, the floor and a planet, beside the card scene with no card in view
// measured the same way (the baseline); and the magnet switch's cost per reading. Reports
// nanoseconds per frame and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "benches/common/AllocationCounter.h"
#include "benches/common/SteadyFrames.h"

#include "ar/GlobalARManager.h"
#include "engine/core/Scene.h"
#include "engine/services/Device.h"
#include "engine/testing/TestWorld.h"
#include "scenes/SceneRegistry.h"
#include "vr/MagnetPullDetector.h"
#include "vr/VRCamera.h"

namespace {

enum class View { CardSceneBaseline, Sky, Floor, Planet };

void Measure(benchmark::State& state, sl::TestWorld& world) {
    world.StepSeconds(10); // pops, fades and the menu's drift settle: the steady state
    starlume::bench::TimeSteadyFrames(state, world);
}

void BM_ViewerFrame(benchmark::State& state) {
    const auto view = static_cast<View>(state.range(0));
    sl::TestWorld world;
    starlume::RegisterScenes(world.scenes());
    sl::Scene* menu = world.scenes().LoadScene(starlume::kMainMenuSceneName, sl::LoadSceneMode::Additive);
    if (view == View::CardSceneBaseline) {
        world.scenes().LoadScene("Combined AR Scene", sl::LoadSceneMode::Additive);
        Measure(state, world);
        return;
    }
    starlume::GlobalARManager::instance()->currentSceneState = starlume::GlobalARManager::SceneState::VR;
    menu->Find("VRCamera")->SetActive(true);
    world.scenes().LoadScene("VR Combined AR Scene", sl::LoadSceneMode::Additive);
    world.Step(3);
    // Pitch down and yaw right, in degrees: the sky above, the floor below, the Earth ahead-left.
    const sl::Vector3 look = view == View::Sky     ? sl::Vector3{-45, 0, 0}
                             : view == View::Floor ? sl::Vector3{60, 0, 0}
                                                   : sl::Vector3{-1.5f, -18.4f, 0};
    sl::Device::Shared().attitude.Set({look.x, look.y, look.z});
    Measure(state, world);
}
BENCHMARK(BM_ViewerFrame)
    ->Arg(static_cast<int>(View::CardSceneBaseline))
    ->ArgName("card_scene_no_cards")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerFrame)->Arg(static_cast<int>(View::Sky))->ArgName("vr_sky")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerFrame)->Arg(static_cast<int>(View::Floor))->ArgName("vr_floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewerFrame)->Arg(static_cast<int>(View::Planet))->ArgName("vr_planet")->Unit(benchmark::kMicrosecond);

void BM_MagnetReading(benchmark::State& state) {
    starlume::MagnetPullDetector detector;
    const sl::Vector3 field{22, -8, 40};
    for (int i = 0; i < 40; ++i) detector.Add(field);
    long long allocs = 0, readings = 0;
    for (auto _ : state) {
        long long before = starlume::bench::AllocationCount();
        benchmark::DoNotOptimize(detector.Add(field));
        allocs += starlume::bench::AllocationCount() - before;
        ++readings;
    }
    state.counters["allocs_per_reading"] = static_cast<double>(allocs) / static_cast<double>(readings ? readings : 1);
}
BENCHMARK(BM_MagnetReading);

} // namespace

BENCHMARK_MAIN();
