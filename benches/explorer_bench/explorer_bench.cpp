// Frame cost of the solar-system explorer over the menu scene, headless: every body, the orbit
// lines, the labels, the dials and the orbit calculator running. The aligned overview, the orbit
// view (planets going round on the calculator's orbits, the calculator advancing its clock) and a
// planet's close view. Reports nanoseconds per frame and heap allocations per steady-state frame.
// Beside them, the body explorers' steady frames and what a shape model of stellarium-data costs
// to read, which the front end does once per run when the body first shows.
#include <benchmark/benchmark.h>

#include "benches/common/SteadyFrames.h"

#include "catalogue/orbit/OrbitCalculator.h"
#include "content/BodyAssets.h"
#include "content/ShapeModels.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestWorld.h"
#include "explorer/CamController.h"
#include "explorer/bodies/BodyFraming.h"
#include "explorer/bodies/BodyViewer.h"
#include "explorer/moons/Controller_Moons.h"
#include "scenes/SceneRegistry.h"

namespace {

enum class View { Aligned, Orbit, Focused };

void BM_ExplorerFrame(benchmark::State& state) {
    const auto view = static_cast<View>(state.range(0));
    sl::TestWorld world;
    starlume::RegisterScenes(world.scenes());
    world.scenes().LoadScene(starlume::kMainMenuSceneName, sl::LoadSceneMode::Additive);
    world.scenes().LoadScene("Scene_Solarsystem", sl::LoadSceneMode::Additive);
    world.StepSeconds(0.5);
    starlume::CamController* cc = starlume::CamController::Instance();
    if (!cc) {
        state.SkipWithError("the explorer scene did not start");
        return;
    }
    if (view == View::Orbit) {
        cc->toggle_orbitView->SetIsOn(true);
        // Thirty simulated minutes a frame: the calculator places every body every frame.
        if (starlume::OrbitCalculator* calculator = cc->orbitCalculator.get()) calculator->ChangeSpeed(30);
    }
    if (view == View::Focused) cc->Focus(cc->planets[5].get());
    world.StepSeconds(12); // flights, fades and the first placements settle: the steady state
    starlume::bench::TimeSteadyFrames(state, world);
}
BENCHMARK(BM_ExplorerFrame)
    ->Arg(static_cast<int>(View::Aligned))
    ->ArgName("aligned_overview")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExplorerFrame)
    ->Arg(static_cast<int>(View::Orbit))
    ->ArgName("orbit_view_calculator_running")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExplorerFrame)
    ->Arg(static_cast<int>(View::Focused))
    ->ArgName("saturn_close_view")
    ->Unit(benchmark::kMicrosecond);

// The body explorers: the moons scene turning about Jupiter's Io, and the stars scene with its
// field of stars around the focused star; each also without the body framing, for its cost.
void BM_BodyExplorerFrame(benchmark::State& state, const char* scene, bool framed) {
    sl::TestWorld world;
    starlume::RegisterScenes(world.scenes());
    world.scenes().LoadScene(starlume::kMainMenuSceneName, sl::LoadSceneMode::Additive);
    world.scenes().LoadScene(scene, sl::LoadSceneMode::Additive);
    world.StepSeconds(1.5);
    auto* viewer = world.scenes().FindObjectOfType<starlume::BodyViewer>();
    if (!viewer) {
        state.SkipWithError("the scene's controller did not start");
        return;
    }
    if (auto* moons = dynamic_cast<starlume::Controller_Moons*>(viewer)) moons->toggles_planet[2]->SetIsOn(true);
    if (auto* framing = world.scenes().FindObjectOfType<starlume::BodyFraming>()) framing->SetEnabled(framed);
    world.StepSeconds(12);
    starlume::bench::TimeSteadyFrames(state, world);
}
BENCHMARK_CAPTURE(BM_BodyExplorerFrame, moons_io, "Scene_Moons", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BodyExplorerFrame, stars_with_field, "Scene_Stars", true)->Unit(benchmark::kMicrosecond);
// The same frames without the framing that keeps the body clear of the panels: what it costs.
BENCHMARK_CAPTURE(BM_BodyExplorerFrame, moons_io_unframed, "Scene_Moons", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BodyExplorerFrame, stars_with_field_unframed, "Scene_Stars", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BodyExplorerFrame, comets_halley, "Scene_Comets", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BodyExplorerFrame, asteroids_ceres, "Scene_Asteroids", true)->Unit(benchmark::kMicrosecond);

// Reading one shape model from its file into the renderer's vertex list.
void BM_ShapeModelLoad(benchmark::State& state, const char* file) {
    const auto path = starlume::content::FindShapeModel(file);
    if (!path) {
        state.SkipWithError("stellarium-data's shape models are not installed");
        return;
    }
    std::size_t vertices = 0;
    for (auto _ : state) {
        std::string error;
        auto model = starlume::content::LoadShapeModel(*path, error);
        if (!model) {
            state.SkipWithError(error.c_str());
            return;
        }
        vertices = model->vertexCount();
        benchmark::DoNotOptimize(model);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK_CAPTURE(BM_ShapeModelLoad, halley, "1682q1halley_MLfix.obj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShapeModelLoad, comet_67p, "67P_lowres.obj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShapeModelLoad, ida, "243ida_MLfix.obj")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
