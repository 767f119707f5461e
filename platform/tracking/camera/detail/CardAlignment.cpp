#include "platform/tracking/camera/detail/CardAlignment.h"

#include "platform/tracking/camera/detail/CardQuad.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace starlume::tracking::camera {
namespace {

constexpr int kIterations = 3;
constexpr int kMaxPoints = 120;
constexpr std::size_t kMinPoints = 12;
constexpr double kRansacPixels = 1.5;
constexpr float kForwardBackwardPixels = 1.0f;
const cv::Size kWindow(15, 15);
constexpr int kRegionMargin = 24;
constexpr int kMaxLevel = 2;

// Picture pixels (pixel centres) to reference pixels.
cv::Matx33d PictureToReference(cv::Size picture, const TargetFeatures& target) {
    const double sx = static_cast<double>(target.referenceWidth) / picture.width;
    const double sy = static_cast<double>(target.referenceHeight) / picture.height;
    return {sx, 0, 0.5 * sx - 0.5, 0, sy, 0.5 * sy - 0.5, 0, 0, 1};
}

bool AlignOnce(const cv::Mat& grey, const TargetFeatures& target, cv::Matx33d& h) {
    const CardCorners corners = ProjectCardCorners(h, target.referenceWidth, target.referenceHeight);
    double onScreen = 0;
    for (int i = 0; i < 4; ++i) onScreen = std::max(onScreen, cv::norm(corners[i] - corners[(i + 1) % 4]));
    // Shrink the picture toward its size on screen so the warp does not alias.
    cv::Mat picture = target.picture;
    const double shrink = std::min(1.0, 1.5 * onScreen / std::max(picture.cols, picture.rows));
    if (shrink < 1.0) {
        cv::resize(target.picture, picture,
                   cv::Size(std::max(8, int(picture.cols * shrink)), std::max(8, int(picture.rows * shrink))), 0, 0,
                   cv::INTER_AREA);
    }
    // Work on the card's part of the frame only.
    const cv::Rect region = QuadRegion(corners, grey.size(), kRegionMargin);
    if (region.width < 16 || region.height < 16) return false;
    const cv::Mat frame = grey(region);
    const cv::Matx33d toRegion(1, 0, -region.x, 0, 1, -region.y, 0, 0, 1);
    const cv::Matx33d pictureToRegion = toRegion * h * PictureToReference(picture.size(), target);
    cv::Mat view, coverage;
    cv::warpPerspective(picture, view, pictureToRegion, region.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::warpPerspective(cv::Mat(picture.size(), CV_8U, cv::Scalar(255)), coverage, pictureToRegion, region.size(),
                        cv::INTER_NEAREST, cv::BORDER_CONSTANT);
    cv::erode(coverage, coverage, cv::Mat(), cv::Point(-1, -1), 4);
    if (cv::countNonZero(coverage) < 400) return false;

    // Match the view's brightness and contrast to the frame: Lucas-Kanade assumes equal intensities.
    cv::Scalar viewMean, viewStd, frameMean, frameStd;
    cv::meanStdDev(view, viewMean, viewStd, coverage);
    cv::meanStdDev(frame, frameMean, frameStd, coverage);
    if (viewStd[0] < 1 || frameStd[0] < 1) return false;
    const double gain = frameStd[0] / viewStd[0];
    view.convertTo(view, CV_8U, gain, frameMean[0] - gain * viewMean[0]);

    const double spacing = std::max(3.0, std::sqrt(cv::countNonZero(coverage) / double(kMaxPoints)) * 0.7);
    std::vector<cv::Point2f> fromView;
    cv::goodFeaturesToTrack(view, fromView, kMaxPoints, 0.01, spacing, coverage, 5);
    if (fromView.size() < kMinPoints) return false;

    std::vector<cv::Point2f> inFrame = fromView, back = fromView;
    std::vector<unsigned char> ok, backOk;
    std::vector<float> errors;
    const cv::TermCriteria criteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.01);
    cv::calcOpticalFlowPyrLK(view, frame, fromView, inFrame, ok, errors, kWindow, kMaxLevel, criteria,
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    cv::calcOpticalFlowPyrLK(frame, view, inFrame, back, backOk, errors, kWindow, kMaxLevel, criteria,
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    const cv::Point2f offset(static_cast<float>(region.x), static_cast<float>(region.y));
    std::vector<cv::Point2f> viewPoints, framePoints;
    for (std::size_t i = 0; i < fromView.size(); ++i) {
        if (!ok[i] || !backOk[i] || cv::norm(back[i] - fromView[i]) > kForwardBackwardPixels) continue;
        viewPoints.push_back(fromView[i] + offset);
        framePoints.push_back(inFrame[i] + offset);
    }
    if (viewPoints.size() < kMinPoints) return false;
    std::vector<cv::Point2f> reference;
    cv::perspectiveTransform(viewPoints, reference, cv::Mat(h.inv()));
    std::vector<unsigned char> mask;
    cv::Mat refined = cv::findHomography(reference, framePoints, cv::RANSAC, kRansacPixels, mask, 1000, 0.995);
    if (refined.empty() || static_cast<std::size_t>(cv::countNonZero(mask)) < kMinPoints) return false;
    const cv::Matx33d candidate(refined);
    if (!IsPlausibleCardQuad(ProjectCardCorners(candidate, target.referenceWidth, target.referenceHeight), grey.size()))
        return false;
    h = candidate;
    return true;
}

} // namespace

cv::Matx33d AlignCard(const cv::Mat& grey, const TargetFeatures& target, const cv::Matx33d& referenceToImage) {
    if (target.picture.empty()) return referenceToImage;
    cv::Matx33d h = referenceToImage;
    for (int i = 0; i < kIterations; ++i) {
        if (!AlignOnce(grey, target, h)) break;
    }
    return h;
}

} // namespace starlume::tracking::camera
