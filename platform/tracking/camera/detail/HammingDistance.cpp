#include "platform/tracking/camera/detail/HammingDistance.h"

#include <cstring>

namespace starlume::tracking::camera {
namespace {

// Bit counting by halves, quarters and bytes: no library call and no special instruction.
inline int PortableCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

inline std::uint64_t Word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

#if defined(STARLUME_HARDWARE_POPCOUNT) && (defined(__x86_64__) || defined(__i386__)) &&                               \
    (defined(__GNUC__) || defined(__clang__))
#define STARLUME_POPCNT_VARIANT 1

__attribute__((target("popcnt"))) inline int HardwareDistance(const std::uint8_t* a, const std::uint8_t* b) {
    return __builtin_popcountll(Word(a) ^ Word(b)) + __builtin_popcountll(Word(a + 8) ^ Word(b + 8)) +
           __builtin_popcountll(Word(a + 16) ^ Word(b + 16)) + __builtin_popcountll(Word(a + 24) ^ Word(b + 24));
}

__attribute__((target("popcnt"))) int HardwareHammingDistance32(const std::uint8_t* a, const std::uint8_t* b) {
    return HardwareDistance(a, b);
}

__attribute__((target("popcnt"))) void HardwareHammingDistances32(const std::uint8_t* query, const std::uint8_t* rows,
                                                                  std::size_t count, std::uint16_t* out) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint16_t>(HardwareDistance(query, rows + i * kDescriptorBytes));
}

bool ProcessorHasPopcount() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt");
}
#endif

using DistanceFunction = int (*)(const std::uint8_t*, const std::uint8_t*);
using DistancesFunction = void (*)(const std::uint8_t*, const std::uint8_t*, std::size_t, std::uint16_t*);

struct Dispatch {
    DistanceFunction one = portable::HammingDistance32;
    DistancesFunction many = portable::HammingDistances32;
    bool hardware = false;

    Dispatch() {
#ifdef STARLUME_POPCNT_VARIANT
        if (ProcessorHasPopcount()) {
            one = HardwareHammingDistance32;
            many = HardwareHammingDistances32;
            hardware = true;
        }
#endif
    }
};

const Dispatch& Chosen() {
    static const Dispatch dispatch;
    return dispatch;
}

} // namespace

namespace portable {

int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b) {
    return PortableCount(Word(a) ^ Word(b)) + PortableCount(Word(a + 8) ^ Word(b + 8)) +
           PortableCount(Word(a + 16) ^ Word(b + 16)) + PortableCount(Word(a + 24) ^ Word(b + 24));
}

void HammingDistances32(const std::uint8_t* query, const std::uint8_t* rows, std::size_t count, std::uint16_t* out) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint16_t>(HammingDistance32(query, rows + i * kDescriptorBytes));
}

} // namespace portable

int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b) { return Chosen().one(a, b); }

void HammingDistances32(const std::uint8_t* query, const std::uint8_t* rows, std::size_t count, std::uint16_t* out) {
    Chosen().many(query, rows, count, out);
}

bool HardwarePopcountInUse() { return Chosen().hardware; }

} // namespace starlume::tracking::camera
