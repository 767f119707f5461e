#pragma once
// ORB features of a card design, found at several sizes so that a card is recognised both close to
// the camera and when it covers only a few percent of the frame.
#include "platform/tracking/camera/detail/TargetFeatures.h"

#include <opencv2/core.hpp>

namespace starlume::tracking::camera {

inline constexpr int kReferenceWidth = 400;

// `design` is the card picture (grey or BGR) at any resolution.
TargetFeatures ExtractReferenceFeatures(const cv::Mat& design, const std::string& name, double widthMm,
                                        double heightMm);

} // namespace starlume::tracking::camera
