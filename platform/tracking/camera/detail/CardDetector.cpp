#include "platform/tracking/camera/detail/CardDetector.h"

#include "platform/tracking/camera/detail/CardQuad.h"
#include "platform/tracking/camera/detail/HammingDistance.h"
#include "platform/tracking/camera/detail/OrbPosition.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace starlume::tracking::camera {
namespace {

// The ratio test compares a feature's nearest card feature with the nearest of any other card.
// The more cards are loaded, the closer some other card's feature comes by chance: at a thousand
// cards a ratio of 0.8 left a card seen small or at a slant too few matches to be tried at all
// (found frames late, or not while it moved). So the ratio widens with the dataset, from 0.8 up
// to kCrowdedCards cards to 0.9 at ten times as many; a wrong card's extra matches are still
// turned down by guided matching and the checks after it.
constexpr float kRatio = 0.8f;
constexpr float kCrowdedRatio = 0.9f;
constexpr double kCrowdedCards = 100;

float RatioFor(std::size_t cards) {
    const double crowding = std::clamp(std::log10(static_cast<double>(cards) / kCrowdedCards), 0.0, 1.0);
    return static_cast<float>(kRatio + (kCrowdedRatio - kRatio) * crowding);
}
constexpr int kMaxMatchDistance = 64;
// A card is tried on as few as kMinMatches matches and kMinSeedInliers of them agreeing on a
// homography: the dataset's lookup is approximate, and with a thousand cards loaded a card seen
// small or at a slant keeps only a handful of its matches. Such a seed is only a guess; guided
// matching then has to find kMinInliers matches at full resolution over a fair share of the
// card, which a wrong card's chance matches do not give.
constexpr int kMinMatches = 7;
constexpr int kMinSeedInliers = 6;
constexpr int kMinInliers = 14;
// Pixel thresholds below are at full resolution and widen when the search ran on a smaller frame.
constexpr double kRansacPixels = 5.0;
constexpr double kRefinedRansacPixels = 3.0;
constexpr double kMinInlierShare = 0.3;
// A hypothesis that could pass has at least kMinInlierShare inliers; RANSAC then finds them with
// 99.5% confidence within log(0.005) / log(1 - 0.3^4) = 651 samples. A wrong card's matches stop
// there instead of running on to RANSAC's default cap.
constexpr int kRansacIterations = 700;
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

// Features sought per search: one per 480 pixels of the searched image (a 1280x720 frame's
// detection window gets about 540). One per 320 found no card more, in any condition the
// tracker is measured in, and every feature costs its description and a lookup in the dataset.
int FeatureBudget(cv::Size frame) { return std::clamp(frame.area() / 480, 500, 2000); }

// Levels of ORB's pyramid over the search image, 1.2 times smaller each. The reference features
// already span cards about 50 to 400 pixels wide; the frame's levels add the cards wider than
// that, up to 400 * 1.2^3, about 690 pixels with four levels, which is more than a card held
// whole in a 1280x720 search image can measure (its short side, at most 720 * 63 / 88 = 515).
// The fourth level stays for blurred and small cards, which a few more matches at a coarser
// scale help; levels above it found nothing more and cost a quarter of the ORB work of every
// frame a card is searched for.
constexpr int kPyramidLevels = 4;

} // namespace

CardDetector::CardDetector()
    : orb_(cv::ORB::create(500, kOrbScaleFactor, kPyramidLevels, 15, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12)) {}

void CardDetector::SetTargets(const std::vector<TargetFeatures>& targets) {
    targets_ = &targets;
    ratio_ = RatioFor(targets.size());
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
    index_.Build(descriptors_, rowTarget_);
}

void CardDetector::FileKeypoints(cv::Size frame, float cell) {
    cellSize_ = cell;
    cellColumns_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(frame.width) / cell)));
    cellRows_ = std::max(1, static_cast<int>(std::ceil(static_cast<float>(frame.height) / cell)));
    cellStart_.assign(static_cast<std::size_t>(cellColumns_ * cellRows_) + 1, 0);
    auto cellOf = [&](const cv::Point2f& p) {
        const int cx = std::clamp(static_cast<int>(p.x / cell), 0, cellColumns_ - 1);
        const int cy = std::clamp(static_cast<int>(p.y / cell), 0, cellRows_ - 1);
        return static_cast<std::size_t>(cy * cellColumns_ + cx);
    };
    for (const auto& kp : keypoints_) ++cellStart_[cellOf(kp.pt) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellKeypoints_.resize(keypoints_.size());
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t k = 0; k < keypoints_.size(); ++k)
        cellKeypoints_[static_cast<std::size_t>(cellFill_[cellOf(keypoints_[k].pt)]++)] = static_cast<int>(k);
}

std::vector<CardDetection> CardDetector::Detect(const cv::Mat& grey, const cv::Mat& mask, cv::Rect window,
                                                const std::vector<bool>& skip) {
    std::vector<CardDetection> found;
    if (!targets_ || descriptors_.empty() || grey.empty()) return found;
    const cv::Rect frameRect(cv::Point(0, 0), grey.size());
    window = window.area() > 0 ? window & frameRect : frameRect;
    if (window.width < 16 || window.height < 16) return found;

    // Search a copy scaled as the whole frame would be for the pixel budget; keypoints come back
    // in frame pixels.
    const double scale = std::min(1.0, std::sqrt(static_cast<double>(kSearchPixels) / grey.size().area()));
    const cv::Size searchSize(std::max(1, static_cast<int>(std::lround(window.width * scale))),
                              std::max(1, static_cast<int>(std::lround(window.height * scale))));
    const double sx = static_cast<double>(searchSize.width) / window.width;
    const double sy = static_cast<double>(searchSize.height) / window.height;
    // Bilinear: area averaging costs more than ORB's own first pyramid level at these ratios.
    if (scale < 1.0) cv::resize(grey(window), small_, searchSize, 0, 0, cv::INTER_LINEAR);
    else small_ = grey(window);
    cv::Mat searchMask;
    if (!mask.empty()) {
        if (scale < 1.0) cv::resize(mask(window), smallMask_, searchSize, 0, 0, cv::INTER_NEAREST);
        else smallMask_ = mask(window);
        if (cv::countNonZero(smallMask_) == 0) return found;
        searchMask = smallMask_;
    }
    orb_->setMaxFeatures(FeatureBudget(searchSize));
    keypoints_.clear();
    if (searchMask.empty()) orb_->detectAndCompute(small_, cv::noArray(), keypoints_, frameDescriptors_);
    else orb_->detectAndCompute(small_, searchMask, keypoints_, frameDescriptors_);
    if (keypoints_.size() < static_cast<std::size_t>(kMinInliers)) return found;
    for (auto& kp : keypoints_) {
        const cv::Point2f p = OrbKeypointPosition(kp);
        kp.pt = {static_cast<float>((p.x + 0.5) / sx - 0.5 + window.x),
                 static_cast<float>((p.y + 0.5) / sy - 0.5 + window.y)};
    }

    // One lookup per frame feature in the whole dataset's vocabulary.
    matches_.clear();
    for (int q = 0; q < frameDescriptors_.rows; ++q) {
        const DescriptorIndex::Nearest m = index_.Find(frameDescriptors_.ptr(q));
        if (m.row < 0 || m.distance > kMaxMatchDistance || m.distance > ratio_ * m.secondDistance) continue;
        matches_.push_back(
            {rowTarget_[static_cast<std::size_t>(m.row)], q, rowPoint_[static_cast<std::size_t>(m.row)]});
    }
    std::sort(matches_.begin(), matches_.end(), [](const Match& a, const Match& b) { return a.target < b.target; });

    const float cell = static_cast<float>(kGuidedRadius / scale);
    bool filed = false;
    for (std::size_t from = 0; from < matches_.size();) {
        std::size_t to = from;
        while (to < matches_.size() && matches_[to].target == matches_[from].target) ++to;
        const auto target = static_cast<std::size_t>(matches_[from].target);
        if (static_cast<int>(to - from) >= kMinMatches && !(target < skip.size() && skip[target])) {
            if (!filed) {
                FileKeypoints(grey.size(), 2 * cell);
                filed = true;
            }
            CardDetection detection;
            if (Verify((*targets_)[static_cast<std::size_t>(matches_[from].target)], &matches_[from], to - from,
                       grey.size(), scale, detection))
                found.push_back(std::move(detection));
        }
        from = to;
    }
    return found;
}

bool CardDetector::Verify(const TargetFeatures& target, const Match* matches, std::size_t count, cv::Size frame,
                          double scale, CardDetection& detection) {
    ref_.clear();
    img_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        ref_.push_back(target.points[static_cast<std::size_t>(matches[i].point)]);
        img_.push_back(keypoints_[static_cast<std::size_t>(matches[i].keypoint)].pt);
    }
    cv::Mat h = cv::findHomography(ref_, img_, cv::RANSAC, kRansacPixels / scale, inliers_, kRansacIterations, 0.995);
    if (h.empty()) return false;
    const int inliers = cv::countNonZero(inliers_);
    if (inliers < kMinSeedInliers || inliers < kMinInlierShare * static_cast<double>(count)) return false;
    if (!IsPlausibleCardQuad(ProjectCardCorners(cv::Matx33d(h), target.referenceWidth, target.referenceHeight), frame))
        return false;

    // Guided matching: every reference point, reprojected, looks for a frame keypoint nearby.
    cv::perspectiveTransform(target.points, projected_, h);
    detection.target = matches[0].target;
    used_.assign(keypoints_.size(), 0);
    const float radius = static_cast<float>(kGuidedRadius / scale);
    for (std::size_t i = 0; i < projected_.size(); ++i) {
        const cv::Point2f at = projected_[i];
        const int cx = static_cast<int>(std::floor(at.x / cellSize_)),
                  cy = static_cast<int>(std::floor(at.y / cellSize_));
        int best = -1;
        int bestDistance = kGuidedMaxDistance;
        for (int y = std::max(0, cy - 1); y <= std::min(cellRows_ - 1, cy + 1); ++y) {
            for (int x = std::max(0, cx - 1); x <= std::min(cellColumns_ - 1, cx + 1); ++x) {
                const std::size_t c = static_cast<std::size_t>(y * cellColumns_ + x);
                for (int j = cellStart_[c]; j < cellStart_[c + 1]; ++j) {
                    const int k = cellKeypoints_[static_cast<std::size_t>(j)];
                    const cv::Point2f d = keypoints_[static_cast<std::size_t>(k)].pt - at;
                    if (std::abs(d.x) > radius || std::abs(d.y) > radius) continue;
                    const int distance =
                        HammingDistance32(frameDescriptors_.ptr(k), target.descriptors.ptr(static_cast<int>(i)));
                    if (distance < bestDistance || (distance == bestDistance && k < best)) {
                        bestDistance = distance;
                        best = k;
                    }
                }
            }
        }
        if (best < 0 || used_[static_cast<std::size_t>(best)]) continue;
        used_[static_cast<std::size_t>(best)] = 1;
        detection.referencePoints.push_back(target.points[i]);
        detection.imagePoints.push_back(keypoints_[static_cast<std::size_t>(best)].pt);
    }
    if (static_cast<int>(detection.referencePoints.size()) < kMinInliers) return false;
    cv::Mat refined = cv::findHomography(detection.referencePoints, detection.imagePoints, cv::RANSAC,
                                         kRefinedRansacPixels / scale, inliers_, 2000, 0.995);
    if (refined.empty()) return false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < inliers_.size(); ++i) {
        if (!inliers_[i]) continue;
        detection.referencePoints[kept] = detection.referencePoints[i];
        detection.imagePoints[kept] = detection.imagePoints[i];
        ++kept;
    }
    detection.referencePoints.resize(kept);
    detection.imagePoints.resize(kept);
    detection.referenceToImage = cv::Matx33d(refined);
    return static_cast<int>(kept) >= kMinInliers && CoversCard(detection.referencePoints, target) &&
           IsPlausibleCardQuad(
               ProjectCardCorners(detection.referenceToImage, target.referenceWidth, target.referenceHeight), frame);
}

} // namespace starlume::tracking::camera
