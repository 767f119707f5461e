// What building a card's content when it is first needed costs: the frame in which a card is
// first found (its content built in that frame) against the same frame for a card whose content
// was built before, for a card of each sort; and the menu scene's load with the card scene's
// first frames, with every card's content built up front or only when needed.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

namespace {

// A planet with the most miniatures, a moon, a probe, a star, a comet and the Sun with its orbit
// objects. The first card built also reads the cutaway and body values.
const char* const kCards[] = {"Jupiter", "Io", "Cassini", "Sirius", "Halley", "Sun"};

struct CardWorld {
    sl::TestWorld world;
    sl::Scene* menu = nullptr;
    explicit CardWorld(bool upFront) {
        starlume::RegisterScenes(world.scenes());
        menu = world.scenes().LoadScene(starlume::kMainMenuSceneName, sl::LoadSceneMode::Additive);
        if (upFront) menu->BuildDeferred();
        world.scenes().LoadScene("Combined AR Scene", sl::LoadSceneMode::Additive);
        world.Step(3);
    }
};

// Arguments: the card (an index of kCards), and whether its content was built before.
void BM_FirstSightingFrame(benchmark::State& state) {
    const char* card = kCards[state.range(0)];
    const bool builtBefore = state.range(1) != 0;
    state.SetLabel(card);
    for (auto _ : state) {
        state.PauseTiming();
        auto cards = std::make_unique<CardWorld>(false);
        if (builtBefore) cards->menu->BuildDeferred(std::string("Cards/") + card);
        cards->world.Step();
        auto& kit =
            dynamic_cast<starlume::tracking::SimulatedTrackingKit&>(starlume::tracking::TrackingKit::Instance());
        kit.SetCard(card, starlume::tracking::TrackingStatus::TRACKED, sl::Vector3{0, 0, 10});
        state.ResumeTiming();
        cards->world.Frame(1.f / 60.f);
        state.PauseTiming();
        if (cards->menu->isDeferred(std::string("Cards/") + card)) state.SkipWithError("the card was not built");
        cards.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSightingFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"card", "built_before"})
    ->Iterations(40) // each needs a world of its own, made outside the timing
    ->Unit(benchmark::kMicrosecond);

// The menu scene's load, the card scene's load and their first three frames; with `upFront`, every
// card's content is built with the menu scene.
void BM_MenuLoadAndFirstFrames(benchmark::State& state) {
    const bool upFront = state.range(0) != 0;
    for (auto _ : state) {
        auto cards = std::make_unique<CardWorld>(upFront);
        state.PauseTiming();
        cards.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuLoadAndFirstFrames)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("up_front")
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
