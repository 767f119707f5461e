#include "platform/tracking/camera/detail/CardQuad.h"

#include <algorithm>
#include <cmath>

namespace starlume::tracking::camera {
namespace {

constexpr double kMinAreaPixels = 900.0;
constexpr double kMaxOppositeSideRatio = 4.0;
constexpr double kMaxFrameOverhang = 1.5; // a card may reach this far past the frame, in frame sizes

double Cross(cv::Point2f o, cv::Point2f a, cv::Point2f b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

} // namespace

CardCorners ProjectCardCorners(const cv::Matx33d& h, int referenceWidth, int referenceHeight) {
    const cv::Point2d reference[4] = {{0.0, 0.0},
                                      {double(referenceWidth), 0.0},
                                      {double(referenceWidth), double(referenceHeight)},
                                      {0.0, double(referenceHeight)}};
    CardCorners corners;
    for (int i = 0; i < 4; ++i) {
        const cv::Vec3d p = h * cv::Vec3d(reference[i].x, reference[i].y, 1.0);
        const double w = std::abs(p[2]) < 1e-12 ? 1e-12 : p[2];
        corners[i] = cv::Point2f(static_cast<float>(p[0] / w), static_cast<float>(p[1] / w));
    }
    return corners;
}

double QuadArea(const CardCorners& c) { return 0.5 * (Cross(c[0], c[1], c[2]) + Cross(c[0], c[2], c[3])); }

cv::Rect QuadRegion(const CardCorners& c, cv::Size frame, int margin) {
    float left = c[0].x, right = c[0].x, top = c[0].y, bottom = c[0].y;
    for (const auto& p : c) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const cv::Rect wide(cvFloor(left) - margin, cvFloor(top) - margin, cvCeil(right - left) + 2 * margin + 1,
                        cvCeil(bottom - top) + 2 * margin + 1);
    return wide & cv::Rect(cv::Point(0, 0), frame);
}

bool IsPlausibleCardQuad(const CardCorners& c, cv::Size frame) {
    for (const auto& p : c) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (p.x < -kMaxFrameOverhang * frame.width || p.x > (1 + kMaxFrameOverhang) * frame.width ||
            p.y < -kMaxFrameOverhang * frame.height || p.y > (1 + kMaxFrameOverhang) * frame.height)
            return false;
    }
    // Clockwise in image coordinates (y down) means the card is seen from its printed side.
    for (int i = 0; i < 4; ++i) {
        if (Cross(c[i], c[(i + 1) % 4], c[(i + 2) % 4]) <= 0) return false;
    }
    if (QuadArea(c) < kMinAreaPixels) return false;
    auto length = [&](int a, int b) { return cv::norm(c[a] - c[b]); };
    const double top = length(0, 1), right = length(1, 2), bottom = length(2, 3), left = length(3, 0);
    auto ratio = [](double a, double b) { return std::max(a, b) / std::max(1e-6, std::min(a, b)); };
    return ratio(top, bottom) < kMaxOppositeSideRatio && ratio(left, right) < kMaxOppositeSideRatio;
}

} // namespace starlume::tracking::camera
