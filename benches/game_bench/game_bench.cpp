// Frame cost of each quiz game over the menu scene while a round is open (the clock running, the
// description or clues typed out, the iris turning). Reports nanoseconds per frame and heap
// allocations per steady-state frame, which should be none.
#include <benchmark/benchmark.h>

#include "benches/common/SteadyFrames.h"

#include "engine/core/Scene.h"
#include "engine/testing/TestWorld.h"
#include "games/hub/QuizGameManager.h"
#include "scenes/SceneRegistry.h"

namespace {

const char* const kGames[] = {"FillInTheBlanks", "GuessThePlanet", "MatchOrder"};

void BM_GameFrame(benchmark::State& state) {
    sl::TestWorld world;
    starlume::RegisterScenes(world.scenes());
    world.scenes().LoadScene("Main Menu", sl::LoadSceneMode::Additive);
    world.scenes().LoadScene(kGames[state.range(0)], sl::LoadSceneMode::Additive);
    world.Step(3);
    auto* game = world.scenes().FindObjectOfType<starlume::games::QuizGameManager>();
    game->StartGame(1);
    world.StepSeconds(8); // typing done, the pops of the round's start played: the steady state
    state.SetLabel(kGames[state.range(0)]);
    starlume::bench::TimeSteadyFrames(state, world);
}
BENCHMARK(BM_GameFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
