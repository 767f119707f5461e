#pragma once
// What the tracker says about one card in one frame.
#include "platform/tracking/TrackingStatus.h"

#include <array>
#include <string>

namespace starlume::tracking::camera {

// The card's own frame: origin at the card centre, X toward the card's right edge, Y toward its top
// edge, Z out of the printed face. rvec (Rodrigues, radians) and tvec (millimetres) take card
// coordinates into the camera frame (X right, Y down, Z forward along the optical axis).
struct TargetReport {
    std::string name;
    TrackingStatus status = TrackingStatus::NO_POSE;
    std::array<double, 3> rvec{};
    std::array<double, 3> tvec{};
    // Image positions in pixels of the card's top-left, top-right, bottom-right, bottom-left corners.
    std::array<std::array<double, 2>, 4> corners{};
};

} // namespace starlume::tracking::camera
