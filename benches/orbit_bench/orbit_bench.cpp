// Placements per second of the orbit calculator over the content's solar system (the Sun, eight
// planets, the Moon and Halley), in display mode and in realistic mode. Each iteration moves the
// simulated time on by one minute and places every body once; the items counter is bodies placed.
#include <benchmark/benchmark.h>

#include "catalogue/orbit/OrbitCalculator.h"
#include "catalogue/orbit/OrbitTestScene.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/world/World.h"

namespace {

void Placements(benchmark::State& state, bool realistic) {
    sl::log::SetLevel(sl::LogLevel::Error);
    sl::World world;
    starlume::BuildOrbitTestScene(*world.scenes().CreateScene(starlume::kOrbitTestSceneName));
    auto* calculator = world.scenes().FindObjectOfType<starlume::OrbitCalculator>();
    calculator->realistic = realistic;
    calculator->deviceClock = [] { return starlume::LocalDateTime{2024, 3, 20, 10, 15, 0.0}; };
    calculator->utcOffsetMinutes = [](const starlume::LocalDateTime&) { return 0; };
    world.Frame(0.02f);
    calculator->ActivateCalculator(true);

    for (auto _ : state) {
        calculator->targetDate = starlume::AddMinutes(calculator->targetDate, 1);
        calculator->SetObjectCelestialTransform();
        benchmark::DoNotOptimize(calculator->heavenlyObjects.front().objectBody->position());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(calculator->heavenlyObjects.size()));
}

void BM_DisplayModePlacements(benchmark::State& state) { Placements(state, false); }
void BM_RealisticModePlacements(benchmark::State& state) { Placements(state, true); }

} // namespace

BENCHMARK(BM_DisplayModePlacements);
BENCHMARK(BM_RealisticModePlacements);
BENCHMARK_MAIN();
