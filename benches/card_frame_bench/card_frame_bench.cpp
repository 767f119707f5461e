// Frame cost of the card scene over the menu scene, physics steps included: no card tracked,
// then the Sun and the eight planet cards tracked in single mode and in orbit mode, and the Earth
// card with its cutaway open and the Moon card docked to it. Reports nanoseconds per frame and
// heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "benches/common/SteadyFrames.h"

#include <cstdlib>

#include "ar/IndieMoonMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/cutaway/CutawayScript.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/testing/TestWorld.h"
#include "platform/tracking/SimulatedTrackingKit.h"
#include "scenes/SceneRegistry.h"

namespace {

enum class Cards { None, Single, Orbit, CutawayAndMoon };

const char* const kBodies[] = {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};

void BM_CardFrame(benchmark::State& state) {
    const auto cards = static_cast<Cards>(state.range(0));
    sl::TestWorld world;
    starlume::RegisterScenes(world.scenes());
    world.scenes().LoadScene(starlume::kMainMenuSceneName, sl::LoadSceneMode::Additive);
    world.scenes().LoadScene("Combined AR Scene", sl::LoadSceneMode::Additive);
    world.Step(3);
    auto& kit = dynamic_cast<starlume::tracking::SimulatedTrackingKit&>(starlume::tracking::TrackingKit::Instance());
    if (cards == Cards::Orbit) {
        starlume::PlanetsARManager::Instance()->OnSwitchMode();
        world.StepSeconds(0.5);
    }
    if (cards == Cards::CutawayAndMoon) {
        const sl::Vector3 facingTheCamera{-90, 0, 0};
        kit.SetCard("Earth", starlume::tracking::TrackingStatus::TRACKED, sl::Vector3{0, 0, 4}, facingTheCamera);
        kit.SetCard("Moon", starlume::tracking::TrackingStatus::TRACKED, sl::Vector3{3, 0, 4}, facingTheCamera);
        world.StepSeconds(3);
        sl::GameObject* earth = world.scenes().GetSceneByName(starlume::kMainMenuSceneName)->Find("Cards/Earth");
        auto* cutaway = earth->GetComponent<starlume::CutawayScript>();
        cutaway->isTapped = true; // as after the first tap of a double tap
        cutaway->OnActiveInterior();
        world.StepSeconds(3);
        auto* moon = world.scenes().GetSceneByName(starlume::kMainMenuSceneName)->Find("Cards/Moon");
        if (!cutaway->isOpen || cutaway->isAnimating ||
            !moon->GetComponent<starlume::IndieMoonMarkerScript>()->isMoonActivated)
            state.SkipWithError("the cutaway did not open or the moon did not dock");
    }
    if (cards == Cards::Single || cards == Cards::Orbit) {
        // The Sun in the middle, the planets in a row beside it (in orbit mode all placed in turn).
        for (int i = 0; i < 9; ++i) {
            float x = i == 0 ? 0.f : 12.f;
            kit.SetCard(kBodies[i], starlume::tracking::TrackingStatus::TRACKED,
                        sl::Vector3{x, 0, 40.f + 3.f * static_cast<float>(i)});
            world.StepSeconds(0.3);
        }
    }
    world.StepSeconds(20); // intros, fades and pops finish: the steady state
    starlume::bench::TimeSteadyFrames(state, world);
}
BENCHMARK(BM_CardFrame)->Arg(static_cast<int>(Cards::None))->ArgName("no_cards")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardFrame)
    ->Arg(static_cast<int>(Cards::Single))
    ->ArgName("sun_and_8_planets_single")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardFrame)
    ->Arg(static_cast<int>(Cards::Orbit))
    ->ArgName("sun_and_8_planets_orbit")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardFrame)
    ->Arg(static_cast<int>(Cards::CutawayAndMoon))
    ->ArgName("earth_cutaway_open_moon_docked")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
