/*
 * Add stores a reading in the ring and has Evaluate judge the window once it is full.
 */
#include "vr/MagnetPullDetector.h"

#include <algorithm>
#include <limits>

namespace starlume {

bool MagnetPullDetector::Add(sl::Vector3 reading) {
    if (reading.x == 0 && reading.y == 0 && reading.z == 0) return false;
    if (count_ == WINDOW_SIZE) {
        // When full, the oldest slot takes the new reading and the start moves on, so the order
        // stays oldest first.
        ring_[first_] = reading;
        first_ = (first_ + 1) % WINDOW_SIZE;
    } else {
        ring_[(first_ + count_) % WINDOW_SIZE] = reading;
        ++count_;
    }
    if (!Evaluate()) return false;
    Clear();
    return true;
}

bool MagnetPullDetector::Evaluate() {
    if (count_ < WINDOW_SIZE) return false;
    // Half 0 covers samples 0 to 19, half 1 samples 20 to 39, this one included.
    const sl::Vector3 newest = ring_[(first_ + WINDOW_SIZE - 1) % WINDOW_SIZE];
    float minimum[NUM_SEGMENTS], maximum[NUM_SEGMENTS];
    for (std::size_t h = 0; h < NUM_SEGMENTS; ++h) {
        for (std::size_t i = 0; i < SEGMENT_SIZE; ++i)
            offsets_[i] = (ring_[(first_ + h * SEGMENT_SIZE + i) % WINDOW_SIZE] - newest).Magnitude();
        minimum[h] = std::numeric_limits<float>::max();
        maximum[h] = std::numeric_limits<float>::lowest();
        for (float d : offsets_) {
            minimum[h] = std::min(minimum[h], d);
            maximum[h] = std::max(maximum[h], d);
        }
    }
    // A closest distance of 10 in the older half and a farthest of 80 in the newer one make a
    // pull.
    return minimum[0] < T1 && maximum[1] > T2;
}

} // namespace starlume
