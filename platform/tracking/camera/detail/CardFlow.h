#pragma once
// Follows a card between detections. Points are chosen once, in an anchor frame where the card's
// homography is known, and every later frame is matched against that anchor (pyramidal
// Lucas-Kanade flow, checked forward and backward, then a RANSAC homography): matching against
// a fixed anchor instead of the previous frame keeps errors from piling up while a card is held.
#include <opencv2/core.hpp>

#include <memory>
#include <vector>

namespace starlume::tracking::camera {

struct FlowPyramid {
    std::vector<cv::Mat> levels;
    bool Empty() const { return levels.empty(); }
};

FlowPyramid BuildFlowPyramid(const cv::Mat& grey);

struct CardAnchor {
    std::shared_ptr<const FlowPyramid> pyramid;
    std::vector<cv::Point2f> imagePoints; // in the anchor frame
    std::vector<cv::Point2f> referencePoints; // the same points on the card design
    std::size_t initialCount = 0;

    bool Empty() const { return imagePoints.empty(); }
};

// Picks well-textured points inside the card's quad in `grey` (the frame of `pyramid`).
CardAnchor MakeAnchor(std::shared_ptr<const FlowPyramid> pyramid, const cv::Mat& grey,
                      const cv::Matx33d& referenceToImage, int referenceWidth, int referenceHeight);

struct CardFlowResult {
    bool ok = false;
    cv::Matx33d referenceToImage;
    std::vector<unsigned char> kept; // per anchor point: still followed
};

// `previous` (the card's homography in the previous frame) predicts where each point is now.
CardFlowResult FollowCard(const CardAnchor& anchor, const FlowPyramid& current, const cv::Matx33d& previous);

// Drops the anchor points FollowCard did not keep.
void KeepFollowedPoints(CardAnchor& anchor, const std::vector<unsigned char>& kept);

} // namespace starlume::tracking::camera
