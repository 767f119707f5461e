#pragma once
// Counts heap allocations of the whole process, for benchmarks that report allocations per
// steady-state frame. Linking this library replaces the global operator new.
#include <cstdint>

namespace starlume::bench {

std::int64_t AllocationCount();

} // namespace starlume::bench
