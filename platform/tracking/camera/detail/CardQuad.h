#pragma once
// The image quadrilateral of a card under a homography, and the checks that reject quads no
// printed card could make (mirrored, folded, needle-thin, tiny).
#include <opencv2/core.hpp>

#include <array>

namespace starlume::tracking::camera {

using CardCorners = std::array<cv::Point2f, 4>; // top-left, top-right, bottom-right, bottom-left

CardCorners ProjectCardCorners(const cv::Matx33d& referenceToImage, int referenceWidth, int referenceHeight);
bool IsPlausibleCardQuad(const CardCorners& corners, cv::Size frame);
double QuadArea(const CardCorners& corners);
// The part of the frame holding the quad, widened by `margin` pixels; empty if off the frame.
cv::Rect QuadRegion(const CardCorners& corners, cv::Size frame, int margin);

} // namespace starlume::tracking::camera
