#pragma once
// Finds cards in a frame from scratch: ORB features of the frame, matched against every loaded
// card (nearest two by Hamming distance through a hashed index, ratio test), a RANSAC homography per card, and a check
// that the result looks like a printed card.
#include "platform/tracking/camera/detail/DescriptorIndex.h"
#include "platform/tracking/camera/detail/TargetFeatures.h"

#include <opencv2/core.hpp>

#include <vector>

namespace starlume::tracking::camera {

struct CardDetection {
    int target = -1; // index into the loaded targets
    cv::Matx33d referenceToImage;
    std::vector<cv::Point2f> referencePoints; // inliers, in reference pixels
    std::vector<cv::Point2f> imagePoints;     // the same inliers in the frame
};

class CardDetector {
public:
    void SetTargets(const std::vector<TargetFeatures>& targets);
    // `mask` (optional, CV_8U) limits the search to its non-zero pixels.
    std::vector<CardDetection> Detect(const cv::Mat& grey, const cv::Mat& mask = {}) const;

private:
    const std::vector<TargetFeatures>* targets_ = nullptr;
    cv::Mat descriptors_;            // every target's descriptors, one after another
    std::vector<int> rowTarget_;     // which target a row of descriptors_ belongs to
    std::vector<int> rowPoint_;      // which point of that target
    DescriptorIndex index_;
};

} // namespace starlume::tracking::camera
