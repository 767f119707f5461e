#pragma once
// ORB reports a keypoint found on pyramid level L at its level position times the level's scale,
// which puts it up to a few pixels up and left of where it is: pixel centres, not pixel corners,
// correspond between levels. The corrected position keeps homographies from drifting off.
#include <opencv2/core.hpp>

#include <cmath>

namespace starlume::tracking::camera {

inline constexpr float kOrbScaleFactor = 1.2f;

inline cv::Point2f OrbKeypointPosition(const cv::KeyPoint& kp) {
    const float scale = std::pow(kOrbScaleFactor, static_cast<float>(kp.octave));
    const float shift = 0.5f * (scale - 1.0f);
    return kp.pt + cv::Point2f(shift, shift);
}

} // namespace starlume::tracking::camera
