#pragma once
// The measuring loop of the frame benchmarks: each iteration is one frame of 1/60 s of the
// world, and the run reports nanoseconds and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "benches/common/AllocationCounter.h"
#include "engine/world/World.h"

namespace starlume::bench {

inline void MeasureSteadyFrames(benchmark::State& state, sl::World& world) {
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        world.Frame(1.f / 60.f);
        allocs += AllocationCount() - before;
        ++frames;
    }
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
}

} // namespace starlume::bench
