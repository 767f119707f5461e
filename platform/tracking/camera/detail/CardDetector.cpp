#include "platform/tracking/camera/detail/CardDetector.h"

#include "platform/tracking/camera/detail/CardQuad.h"
#include "platform/tracking/camera/detail/OrbPosition.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace starlume::tracking::camera {
namespace {

constexpr float kRatio = 0.8f;
constexpr int kMaxMatchDistance = 64;
constexpr int kMinMatches = 14;
constexpr int kMinInliers = 14;
constexpr double kRansacPixels = 5.0;
constexpr double kMinInlierShare = 0.3;
// Guided matching: after a first homography, reference points reprojected this close to a frame
// keypoint with a descriptor this close count as further matches.
constexpr float kGuidedRadius = 6.0f;
constexpr int kGuidedMaxDistance = 70;

// Inliers bunched in one part of a card fix the homography there but let its far corners swing.
constexpr double kMinInlierSpread = 0.2;

bool CoversCard(const std::vector<cv::Point2f>& referencePoints, const TargetFeatures& target) {
    std::vector<cv::Point2f> hull;
    cv::convexHull(referencePoints, hull);
    const double cardArea = static_cast<double>(target.referenceWidth) * target.referenceHeight;
    return cv::contourArea(hull) >= kMinInlierSpread * cardArea;
}

int FeatureBudget(cv::Size frame) {
    return std::clamp(frame.area() / 320, 500, 2000);
}

} // namespace

void CardDetector::SetTargets(const std::vector<TargetFeatures>& targets) {
    targets_ = &targets;
    rowTarget_.clear();
    rowPoint_.clear();
    std::vector<cv::Mat> blocks;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        if (targets[t].descriptors.empty()) continue;
        blocks.push_back(targets[t].descriptors);
        for (int i = 0; i < targets[t].descriptors.rows; ++i) {
            rowTarget_.push_back(static_cast<int>(t));
            rowPoint_.push_back(i);
        }
    }
    descriptors_ = cv::Mat();
    if (!blocks.empty()) cv::vconcat(blocks, descriptors_);
    index_.Build(descriptors_);
}

std::vector<CardDetection> CardDetector::Detect(const cv::Mat& grey, const cv::Mat& mask) const {
    std::vector<CardDetection> found;
    if (!targets_ || descriptors_.empty() || grey.empty()) return found;

    auto orb = cv::ORB::create(FeatureBudget(grey.size()), kOrbScaleFactor, 8, 15, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    if (mask.empty()) orb->detectAndCompute(grey, cv::noArray(), keypoints, descriptors);
    else orb->detectAndCompute(grey, mask, keypoints, descriptors);
    for (auto& kp : keypoints) kp.pt = OrbKeypointPosition(kp);
    if (keypoints.size() < static_cast<std::size_t>(kMinInliers)) return found;

    std::vector<std::vector<std::pair<int, int>>> perTarget(targets_->size()); // (frame kp, target point)
    for (int q = 0; q < descriptors.rows; ++q) {
        const DescriptorIndex::Nearest m = index_.Find(descriptors.ptr(q));
        if (m.row < 0 || m.distance > kMaxMatchDistance || m.distance > kRatio * m.secondDistance) continue;
        perTarget[static_cast<std::size_t>(rowTarget_[static_cast<std::size_t>(m.row)])].emplace_back(
            q, rowPoint_[static_cast<std::size_t>(m.row)]);
    }

    for (std::size_t t = 0; t < perTarget.size(); ++t) {
        const auto& matches = perTarget[t];
        if (static_cast<int>(matches.size()) < kMinMatches) continue;
        const TargetFeatures& target = (*targets_)[t];
        std::vector<cv::Point2f> ref, img;
        for (const auto& [kp, point] : matches) {
            ref.push_back(target.points[static_cast<std::size_t>(point)]);
            img.push_back(keypoints[static_cast<std::size_t>(kp)].pt);
        }
        std::vector<unsigned char> mask;
        cv::Mat h = cv::findHomography(ref, img, cv::RANSAC, kRansacPixels, mask, 2000, 0.995);
        if (h.empty()) continue;
        const int inliers = cv::countNonZero(mask);
        if (inliers < kMinInliers || inliers < kMinInlierShare * static_cast<double>(matches.size())) continue;
        cv::Matx33d homography(h);
        if (!IsPlausibleCardQuad(ProjectCardCorners(homography, target.referenceWidth, target.referenceHeight),
                                 grey.size()))
            continue;

        // Guided matching: every reference point, reprojected, looks for a frame keypoint nearby.
        std::vector<cv::Point2f> projected;
        cv::perspectiveTransform(target.points, projected, h);
        CardDetection detection;
        detection.target = static_cast<int>(t);
        std::vector<char> used(keypoints.size(), 0);
        for (std::size_t i = 0; i < projected.size(); ++i) {
            int best = -1;
            int bestDistance = kGuidedMaxDistance;
            for (std::size_t k = 0; k < keypoints.size(); ++k) {
                const cv::Point2f d = keypoints[k].pt - projected[i];
                if (std::abs(d.x) > kGuidedRadius || std::abs(d.y) > kGuidedRadius) continue;
                const int distance = HammingDistance32(descriptors.ptr(static_cast<int>(k)),
                                                     target.descriptors.ptr(static_cast<int>(i)));
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = static_cast<int>(k);
                }
            }
            if (best < 0 || used[static_cast<std::size_t>(best)]) continue;
            used[static_cast<std::size_t>(best)] = 1;
            detection.referencePoints.push_back(target.points[i]);
            detection.imagePoints.push_back(keypoints[static_cast<std::size_t>(best)].pt);
        }
        if (static_cast<int>(detection.referencePoints.size()) < kMinInliers) continue;
        std::vector<unsigned char> refinedMask;
        cv::Mat refined = cv::findHomography(detection.referencePoints, detection.imagePoints, cv::RANSAC, 3.0,
                                             refinedMask, 2000, 0.995);
        if (refined.empty()) continue;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < refinedMask.size(); ++i) {
            if (!refinedMask[i]) continue;
            detection.referencePoints[kept] = detection.referencePoints[i];
            detection.imagePoints[kept] = detection.imagePoints[i];
            ++kept;
        }
        detection.referencePoints.resize(kept);
        detection.imagePoints.resize(kept);
        detection.referenceToImage = cv::Matx33d(refined);
        if (static_cast<int>(kept) < kMinInliers || !CoversCard(detection.referencePoints, target) ||
            !IsPlausibleCardQuad(ProjectCardCorners(detection.referenceToImage, target.referenceWidth,
                                                    target.referenceHeight),
                                 grey.size()))
            continue;
        found.push_back(std::move(detection));
    }
    return found;
}

} // namespace starlume::tracking::camera
