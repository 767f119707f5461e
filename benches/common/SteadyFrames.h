#pragma once
// Times a world's steady frames for a benchmark: one 1/60 s frame per iteration, reported as
// nanoseconds per frame ("ns_per_frame") and heap allocations per frame ("allocs_per_frame").
// Needs the allocation counter library linked.
#include <benchmark/benchmark.h>

#include "benches/common/AllocationCounter.h"
#include "engine/testing/TestWorld.h"

namespace starlume::bench {

inline void TimeSteadyFrames(benchmark::State& state, sl::TestWorld& world) {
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
