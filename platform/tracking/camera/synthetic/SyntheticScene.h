#pragma once
// Camera frames with printed cards at known poses, for measuring the tracker: each card design is
// warped into the frame through a pinhole camera, over a cluttered background, with optional
// motion blur, sensor noise, dim light and a hand covering part of a card.
#include "platform/tracking/camera/CameraIntrinsics.h"
#include "platform/tracking/camera/detail/CardQuad.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

namespace starlume::tracking::camera::synthetic {

struct PlacedCard {
    cv::Mat design; // BGR card picture at any resolution
    double widthMm = 63;
    double heightMm = 88;
    cv::Vec3d rvec; // card frame to camera frame, as in TargetReport
    cv::Vec3d tvec; // millimetres
    double occludedShare = 0; // share of the card, from its right edge, hidden behind a hand
};

struct FrameEffects {
    double motionBlurPixels = 0;
    double motionBlurDegrees = 0;
    double noiseSigma = 0; // grey levels
    double brightness = 1; // 1 = as printed, 0.3 = a dim room
};

struct SyntheticFrame {
    cv::Mat bgr;
    std::vector<CardCorners> corners; // true corners of each card, in the order given
};

// Random shapes and texture: what a desk or a room looks like to a feature detector.
cv::Mat RenderClutter(cv::Size size, std::uint64_t seed);

// Rotation of a card facing the camera, tilted about its own X then Y axis (degrees), turned in
// plane by `rollDegrees`.
cv::Vec3d FacingRotation(double tiltXDegrees, double tiltYDegrees, double rollDegrees);

CardCorners ProjectCard(const PlacedCard& card, const CameraIntrinsics& k);

SyntheticFrame RenderFrame(const cv::Mat& background, const std::vector<PlacedCard>& cards, const CameraIntrinsics& k,
                           const FrameEffects& effects, cv::RNG& rng);

// Distance along the optical axis at which a face-on card covers `share` of the frame.
double DistanceForCoverage(double share, cv::Size frame, const CameraIntrinsics& k, double widthMm = 63,
                           double heightMm = 88);

} // namespace starlume::tracking::camera::synthetic
