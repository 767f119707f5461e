#pragma once
// Recognises the viewer's magnet switch in a stream of magnetometer readings: the user slides a
// magnet along the phone and lets it spring back, so the field makes a short excursion and
// returns. The detector keeps the last 40 readings and compares each half of the window with the
// newest reading: the older half must come within T1 of it (the field was where it is now) and
// the newer half must stray beyond T2 from it (it moved away in between). A recognised pull
// empties the window, so one pull is one click. Fixed work per reading, no allocation.
#include <array>
#include <cstddef>

#include "engine/math/Vector.h"

namespace starlume {

class MagnetPullDetector {
public:
    static constexpr std::size_t WINDOW_SIZE = 40;
    static constexpr std::size_t NUM_SEGMENTS = 2;
    static constexpr std::size_t SEGMENT_SIZE = WINDOW_SIZE / NUM_SEGMENTS;
    static constexpr float T1 = 100; // microtesla
    static constexpr float T2 = 50;

    // Adds one reading; true when it completes a pull. A reading of exactly (0, 0, 0) is what a
    // missing sensor delivers and is skipped.
    bool Add(sl::Vector3 reading);
    void Clear() { count_ = 0; }
    std::size_t size() const { return count_; }

private:
    bool Evaluate();
    // Oldest first: sample i is ring_[(first_ + i) % WINDOW_SIZE].
    std::array<sl::Vector3, WINDOW_SIZE> ring_{};
    std::size_t first_ = 0, count_ = 0;
    std::array<float, SEGMENT_SIZE> offsets_{};
};

} // namespace starlume
