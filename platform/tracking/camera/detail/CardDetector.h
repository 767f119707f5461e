#pragma once
// Finds cards in a frame from scratch: ORB features of the frame (or of a window of it; frames
// above a pixel budget are scaled down first), each looked up once in the vocabulary of every
// loaded card's features (nearest by Hamming distance, ratio test against the nearest feature of
// another card, wider the more cards are loaded), a RANSAC homography per card that gathered
// enough matches, guided matching at full resolution, and a check that the result looks like a
// printed card.
#include "platform/tracking/camera/detail/DescriptorIndex.h"
#include "platform/tracking/camera/detail/TargetFeatures.h"

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <vector>

namespace starlume::tracking::camera {

struct CardDetection {
    int target = -1; // index into the loaded targets
    cv::Matx33d referenceToImage;
    std::vector<cv::Point2f> referencePoints; // inliers, in reference pixels
    std::vector<cv::Point2f> imagePoints; // the same inliers in the frame
};

class CardDetector {
public:
    // Frames larger than this many pixels are searched at a smaller scale, so that a camera of
    // higher resolution costs no more than this one.
    static constexpr int kSearchPixels = 1280 * 720;

    CardDetector();
    void SetTargets(const std::vector<TargetFeatures>& targets);
    // Searches `window` of the frame (the whole frame when empty); `mask` (optional, CV_8U, frame
    // sized) limits the search to its non-zero pixels; targets marked in `skip` (by index, when
    // given) are not verified, e.g. the cards already followed. Not thread-safe: scratch buffers
    // are reused.
    std::vector<CardDetection> Detect(const cv::Mat& grey, const cv::Mat& mask = {}, cv::Rect window = {},
                                      const std::vector<bool>& skip = {});

private:
    struct Match {
        int target;
        int keypoint;
        int point;
    };
    bool Verify(const TargetFeatures& target, const Match* matches, std::size_t count, cv::Size frame, double scale,
                CardDetection& detection);
    void FileKeypoints(cv::Size frame, float cell);

    const std::vector<TargetFeatures>* targets_ = nullptr;
    float ratio_ = 0.8f; // the ratio test's bound for the loaded dataset's size
    cv::Mat descriptors_; // every target's descriptors, one after another
    std::vector<int> rowTarget_; // which target a row of descriptors_ belongs to
    std::vector<int> rowPoint_; // which point of that target
    DescriptorIndex index_;
    cv::Ptr<cv::ORB> orb_;

    // Scratch, kept between frames.
    cv::Mat small_, smallMask_;
    std::vector<cv::KeyPoint> keypoints_;
    cv::Mat frameDescriptors_;
    std::vector<Match> matches_;
    std::vector<cv::Point2f> ref_, img_, projected_;
    std::vector<unsigned char> inliers_, used_;
    std::vector<int> cellStart_, cellFill_, cellKeypoints_; // keypoints filed by grid cell, for guided matching
    int cellColumns_ = 0, cellRows_ = 0;
    float cellSize_ = 1;
};

} // namespace starlume::tracking::camera
