/*
 * Converts between points, turn fractions, bands, navigator slots and body indices, without
 * keeping any state.
 */
#include "explorer/navigators/DialGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace starlume::dial {
namespace {
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
constexpr float kRadians = std::numbers::pi_v<float> / 180.f;
} // namespace

// Straight left gives -180 degrees and so 0; straight up gives -90 and so 0.25. Points below the
// left axis come out near 1, off the arc.
float TurnFraction(sl::Vector2 local) { return (std::atan2(-local.y, local.x) * kDegrees + 180.f) / 360.f; }

sl::Vector2 HeadPosition(float a) {
    const float turn = a * 360.f * kRadians;
    return {-kRadius * std::cos(turn), kRadius * std::sin(turn)};
}

float HeadRotation(float a) { return 90.f - a * 360.f; }

// The small addition keeps a value on a band's edge from falling into the band below through float
// rounding.
int Band(float a) { return static_cast<int>(std::floor(a / kBand + 1e-5f)); }

float BandMiddle(int band) { return static_cast<float>(band) * kBand + kBand / 2; }

// Bands 0 and 1 give slot 2, band 2 gives slot 3, and band 10 is held at slot 10.
int NavigatorSlot(float a) {
    const int band = Band(a);
    if (band <= 1) return kSunSlot;
    return std::min(band + 1, kLastSlot);
}

// Slot 2 spans two bands, so its middle is their border, 0.025; slot 3 gives 0.0625.
float SlotMiddle(int slot) { return slot == kSunSlot ? kBand : static_cast<float>(slot) * kBand - kBand / 2; }

int BodyOfSlot(int slot) {
    if (slot == kSunSlot) return 8;
    if (slot > kSunSlot && slot <= kLastSlot) return slot - 3;
    return -1;
}

int SlotOfBody(int body) {
    if (body == 8) return kSunSlot;
    if (body >= 0 && body <= 7) return body + 3;
    return -1;
}

} // namespace starlume::dial
