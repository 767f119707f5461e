#include "platform/tracking/camera/detail/CardFlow.h"

#include "platform/tracking/camera/detail/CardQuad.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace starlume::tracking::camera {
namespace {

const cv::Size kWindow(15, 15);
constexpr int kMaxLevel = 2;
constexpr float kForwardBackwardPixels = 1.0f;
constexpr double kRansacPixels = 2.0;
constexpr std::size_t kMinPoints = 10;
constexpr int kMaxAnchorPoints = 100;
// Points closer than this share of the card to its edge see the background move differently.
constexpr float kEdgeInset = 0.05f;

} // namespace

FlowPyramid BuildFlowPyramid(const cv::Mat& grey) {
    FlowPyramid pyramid;
    cv::buildOpticalFlowPyramid(grey, pyramid.levels, kWindow, kMaxLevel);
    return pyramid;
}

CardAnchor MakeAnchor(std::shared_ptr<const FlowPyramid> pyramid, const cv::Mat& grey,
                      const cv::Matx33d& referenceToImage, int referenceWidth, int referenceHeight) {
    CardAnchor anchor;
    anchor.pyramid = std::move(pyramid);
    const float w = static_cast<float>(referenceWidth), h = static_cast<float>(referenceHeight);
    const std::vector<cv::Point2f> inset = {{kEdgeInset * w, kEdgeInset * h},
                                            {(1 - kEdgeInset) * w, kEdgeInset * h},
                                            {(1 - kEdgeInset) * w, (1 - kEdgeInset) * h},
                                            {kEdgeInset * w, (1 - kEdgeInset) * h}};
    std::vector<cv::Point2f> quad;
    cv::perspectiveTransform(inset, quad, cv::Mat(referenceToImage));
    CardCorners insetCorners;
    std::copy(quad.begin(), quad.end(), insetCorners.begin());
    const cv::Rect region = QuadRegion(insetCorners, grey.size(), 0);
    if (region.width < 8 || region.height < 8) return anchor;
    std::vector<cv::Point> polygon;
    for (const auto& p : quad) polygon.emplace_back(cvRound(p.x) - region.x, cvRound(p.y) - region.y);
    cv::Mat mask = cv::Mat::zeros(region.size(), CV_8U);
    cv::fillConvexPoly(mask, polygon, cv::Scalar(255));

    const double area = std::abs(cv::contourArea(quad));
    const double spacing = std::max(3.0, std::sqrt(area / kMaxAnchorPoints) * 0.7);
    std::vector<cv::Point2f> corners;
    cv::goodFeaturesToTrack(grey(region), corners, kMaxAnchorPoints, 0.01, spacing, mask, 5);
    if (corners.size() < kMinPoints) return anchor;
    for (auto& p : corners) p += cv::Point2f(static_cast<float>(region.x), static_cast<float>(region.y));
    std::vector<cv::Point2f> reference;
    cv::perspectiveTransform(corners, reference, cv::Mat(referenceToImage.inv()));
    anchor.imagePoints = std::move(corners);
    anchor.referencePoints = std::move(reference);
    anchor.initialCount = anchor.imagePoints.size();
    return anchor;
}

CardFlowResult FollowCard(const CardAnchor& anchor, const FlowPyramid& current, const cv::Matx33d& previous) {
    CardFlowResult result;
    if (!anchor.pyramid || anchor.pyramid->Empty() || current.Empty() || anchor.imagePoints.size() < kMinPoints)
        return result;
    const cv::TermCriteria criteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03);
    std::vector<cv::Point2f> forward, backward = anchor.imagePoints;
    cv::perspectiveTransform(anchor.referencePoints, forward, cv::Mat(previous));
    std::vector<unsigned char> forwardOk, backwardOk;
    std::vector<float> errors;
    cv::calcOpticalFlowPyrLK(anchor.pyramid->levels, current.levels, anchor.imagePoints, forward, forwardOk, errors,
                             kWindow, kMaxLevel, criteria, cv::OPTFLOW_USE_INITIAL_FLOW);
    cv::calcOpticalFlowPyrLK(current.levels, anchor.pyramid->levels, forward, backward, backwardOk, errors, kWindow,
                             kMaxLevel, criteria, cv::OPTFLOW_USE_INITIAL_FLOW);

    const cv::Size size = current.levels[0].size();
    std::vector<cv::Point2f> ref, img;
    std::vector<std::size_t> index;
    for (std::size_t i = 0; i < forward.size(); ++i) {
        if (!forwardOk[i] || !backwardOk[i]) continue;
        const cv::Point2f p = forward[i];
        if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) continue;
        if (cv::norm(backward[i] - anchor.imagePoints[i]) > kForwardBackwardPixels) continue;
        ref.push_back(anchor.referencePoints[i]);
        img.push_back(p);
        index.push_back(i);
    }
    if (ref.size() < kMinPoints) return result;

    std::vector<unsigned char> mask;
    cv::Mat h = cv::findHomography(ref, img, cv::RANSAC, kRansacPixels, mask, 500, 0.995);
    if (h.empty()) return result;
    result.kept.assign(anchor.imagePoints.size(), 0);
    std::size_t inliers = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (!mask[i]) continue;
        result.kept[index[i]] = 1;
        ++inliers;
    }
    if (inliers < kMinPoints) return result;
    result.referenceToImage = cv::Matx33d(h);
    result.ok = true;
    return result;
}

void KeepFollowedPoints(CardAnchor& anchor, const std::vector<unsigned char>& kept) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < anchor.imagePoints.size() && i < kept.size(); ++i) {
        if (!kept[i]) continue;
        anchor.imagePoints[out] = anchor.imagePoints[i];
        anchor.referencePoints[out] = anchor.referencePoints[i];
        ++out;
    }
    anchor.imagePoints.resize(out);
    anchor.referencePoints.resize(out);
}

} // namespace starlume::tracking::camera
