#include "app/frontend/SphereDetail.h"

#include <cmath>
#include <numbers>

namespace starlume::frontend {
namespace {
constexpr float kMostErrorPixels = 0.5f;
} // namespace

float SphereOutlineError(const SphereCut& cut, float pixelRadius) {
    // Seen from afar, the outline is a polygon of the longitude segments' chords.
    return pixelRadius * (1 - std::cos(std::numbers::pi_v<float> / static_cast<float>(cut.longitudeSegments)));
}

int SphereCutFor(float pixelRadius) {
    if (!(pixelRadius >= 0)) return kSphereCutCount - 1; // not a number: the finest
    for (int i = 0; i < kSphereCutCount - 1; ++i)
        if (SphereOutlineError(kSphereCuts[i], pixelRadius) <= kMostErrorPixels) return i;
    return kSphereCutCount - 1;
}

} // namespace starlume::frontend
