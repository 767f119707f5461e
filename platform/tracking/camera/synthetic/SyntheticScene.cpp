#include "platform/tracking/camera/synthetic/SyntheticScene.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <numbers>

namespace starlume::tracking::camera::synthetic {
namespace {

cv::Matx33d CameraMatrix(const CameraIntrinsics& k) { return {k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1}; }

// Design pixels (u, v) to image pixels, for a design of the given size.
cv::Matx33d DesignToImage(const PlacedCard& card, const CameraIntrinsics& k, cv::Size design) {
    cv::Matx33d r;
    cv::Rodrigues(card.rvec, r);
    const cv::Matx33d extrinsic(r(0, 0), r(0, 1), card.tvec[0], r(1, 0), r(1, 1), card.tvec[1], r(2, 0), r(2, 1),
                                card.tvec[2]);
    const cv::Matx33d designToCard(card.widthMm / design.width, 0, -card.widthMm / 2, 0, -card.heightMm / design.height,
                                   card.heightMm / 2, 0, 0, 1);
    return CameraMatrix(k) * extrinsic * designToCard;
}

void Occlude(cv::Mat& frame, const PlacedCard& card, const CameraIntrinsics& k) {
    if (card.occludedShare <= 0) return;
    const cv::Matx33d h = DesignToImage(card, k, card.design.size());
    const double w = card.design.cols, ht = card.design.rows, from = w * (1 - card.occludedShare);
    std::vector<cv::Point2d> quad = {{from, -0.1 * ht}, {w * 1.1, -0.1 * ht}, {w * 1.1, 1.1 * ht}, {from, 1.1 * ht}};
    std::vector<cv::Point2d> projected;
    cv::perspectiveTransform(quad, projected, h);
    std::vector<cv::Point> polygon(projected.begin(), projected.end());
    cv::fillPoly(frame, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(90, 120, 170), cv::LINE_AA);
}

} // namespace

cv::Mat RenderClutter(cv::Size size, std::uint64_t seed) {
    cv::RNG rng(seed);
    cv::Mat frame(size, CV_8UC3, cv::Scalar(rng.uniform(60, 160), rng.uniform(60, 160), rng.uniform(60, 160)));
    auto colour = [&] { return cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256)); };
    auto point = [&] { return cv::Point(rng.uniform(0, size.width), rng.uniform(0, size.height)); };
    const int unit = std::max(1, size.width / 64);
    for (int i = 0; i < 40; ++i)
        cv::rectangle(frame, cv::Rect(point(), cv::Size(rng.uniform(unit, 12 * unit), rng.uniform(unit, 12 * unit))),
                      colour(), cv::FILLED);
    for (int i = 0; i < 40; ++i)
        cv::circle(frame, point(), rng.uniform(unit, 6 * unit), colour(), rng.uniform(-1, 4), cv::LINE_AA);
    for (int i = 0; i < 60; ++i) cv::line(frame, point(), point(), colour(), rng.uniform(1, 4), cv::LINE_AA);
    for (int i = 0; i < 10; ++i)
        cv::putText(frame, "clutter " + std::to_string(rng.uniform(0, 100000)), point(), cv::FONT_HERSHEY_SIMPLEX,
                    rng.uniform(0.4, 1.5), colour(), rng.uniform(1, 3));
    cv::GaussianBlur(frame, frame, cv::Size(3, 3), 0.8);
    return frame;
}

cv::Vec3d FacingRotation(double tiltXDegrees, double tiltYDegrees, double rollDegrees) {
    const double d = std::numbers::pi / 180;
    auto rx = [](double a) { return cv::Matx33d(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)); };
    auto ry = [](double a) { return cv::Matx33d(std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)); };
    auto rz = [](double a) { return cv::Matx33d(std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1); };
    // Facing the camera: the card's Y (up) is the camera's -Y, its Z (out of the face) the camera's -Z.
    const cv::Matx33d facing = rx(std::numbers::pi);
    const cv::Matx33d r = facing * rz(rollDegrees * d) * rx(tiltXDegrees * d) * ry(tiltYDegrees * d);
    cv::Vec3d rvec;
    cv::Rodrigues(r, rvec);
    return rvec;
}

CardCorners ProjectCard(const PlacedCard& card, const CameraIntrinsics& k) {
    return ProjectCardCorners(DesignToImage(card, k, card.design.size()), card.design.cols, card.design.rows);
}

SyntheticFrame RenderFrame(const cv::Mat& background, const std::vector<PlacedCard>& cards, const CameraIntrinsics& k,
                           const FrameEffects& effects, cv::RNG& rng) {
    SyntheticFrame out;
    out.bgr = background.clone();
    for (const PlacedCard& card : cards) {
        const CardCorners corners = ProjectCard(card, k);
        out.corners.push_back(corners);
        // Shrink the design close to its size on screen first: a camera averages over each pixel,
        // a bare perspective warp of a 300 dpi picture would alias instead.
        double onScreen = 0;
        for (int i = 0; i < 4; ++i) onScreen = std::max(onScreen, cv::norm(corners[i] - corners[(i + 1) % 4]));
        cv::Mat design = card.design;
        const double scale = std::min(1.0, 1.5 * onScreen / std::max(design.cols, design.rows));
        if (scale < 1.0) {
            cv::resize(card.design, design,
                       cv::Size(std::max(8, int(design.cols * scale)), std::max(8, int(design.rows * scale))), 0, 0,
                       cv::INTER_AREA);
        }
        cv::warpPerspective(design, out.bgr, DesignToImage(card, k, design.size()), out.bgr.size(), cv::INTER_LINEAR,
                            cv::BORDER_TRANSPARENT);
        Occlude(out.bgr, card, k);
    }
    if (effects.motionBlurPixels >= 1) {
        const int length = static_cast<int>(std::lround(effects.motionBlurPixels));
        const int size = 2 * (length / 2) + 1;
        cv::Mat kernel = cv::Mat::zeros(size, size, CV_32F);
        const double a = effects.motionBlurDegrees * std::numbers::pi / 180;
        const cv::Point2d c(size / 2, size / 2), d(std::cos(a) * length / 2.0, std::sin(a) * length / 2.0);
        cv::line(kernel, c - d, c + d, cv::Scalar(1.0), 1, cv::LINE_AA);
        kernel /= cv::sum(kernel)[0];
        cv::filter2D(out.bgr, out.bgr, -1, kernel);
    }
    if (effects.brightness != 1 || effects.noiseSigma > 0) {
        cv::Mat value;
        out.bgr.convertTo(value, CV_32FC3, effects.brightness);
        if (effects.noiseSigma > 0) {
            cv::Mat noise(value.size(), CV_32FC3);
            rng.fill(noise, cv::RNG::NORMAL, 0.0, effects.noiseSigma);
            value += noise;
        }
        value.convertTo(out.bgr, CV_8UC3);
    }
    return out;
}

double DistanceForCoverage(double share, cv::Size frame, const CameraIntrinsics& k, double widthMm, double heightMm) {
    // Face-on, the card covers (fx w / z)(fy h / z) pixels.
    return std::sqrt(k.fx * k.fy * widthMm * heightMm / (share * frame.area()));
}

} // namespace starlume::tracking::camera::synthetic
