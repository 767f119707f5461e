#pragma once
// Hamming distances between 32-byte ORB descriptors. Descriptor lookup spends most of its time
// here, so the popcount matters: where the build allows it and the processor has the POPCNT
// instruction, a variant compiled for it is chosen once at start-up; elsewhere a portable
// variant runs. Both give the same distances.
#include <cstddef>
#include <cstdint>

namespace starlume::tracking::camera {

inline constexpr int kDescriptorBytes = 32;

// Distance between two descriptors.
int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b);

// Distances from `query` to `count` descriptors stored one after another at `rows`.
void HammingDistances32(const std::uint8_t* query, const std::uint8_t* rows, std::size_t count, std::uint16_t* out);

// Which variant runs, for tests and benchmarks.
bool HardwarePopcountInUse();

namespace portable {
int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b);
void HammingDistances32(const std::uint8_t* query, const std::uint8_t* rows, std::size_t count, std::uint16_t* out);
} // namespace portable

} // namespace starlume::tracking::camera
