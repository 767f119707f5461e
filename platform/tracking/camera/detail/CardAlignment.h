#pragma once
// Aligns a found card to the pixel: the card's grey design is warped into the frame by the current
// homography, points are followed from that synthetic view into the frame, and the homography is
// solved again from them. Feature matches alone leave a few pixels of error at the corners,
// which a card held still would keep for as long as it is followed.
#include "platform/tracking/camera/detail/TargetFeatures.h"

#include <opencv2/core.hpp>

namespace starlume::tracking::camera {

// Returns the refined homography, or `referenceToImage` unchanged when alignment is not trusted.
cv::Matx33d AlignCard(const cv::Mat& grey, const TargetFeatures& target, const cv::Matx33d& referenceToImage);

} // namespace starlume::tracking::camera
