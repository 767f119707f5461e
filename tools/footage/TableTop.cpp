#include "tools/footage/TableTop.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace starlume::footage {

cv::Mat RenderTableTop(cv::Size size, std::uint64_t seed) {
    cv::RNG rng(seed);
    // Grain: a slow, wavering stripe pattern across the boards, with knots and fine fibres.
    cv::Mat grain(size, CV_32F);
    const double waver = rng.uniform(0.0, 6.28);
    for (int y = 0; y < size.height; ++y) {
        // Rows further up are further away: the boards narrow toward the top of the picture.
        const double depth = 0.45 + 0.55 * y / double(size.height);
        auto* row = grain.ptr<float>(y);
        for (int x = 0; x < size.width; ++x) {
            const double u = (x - size.width / 2.0) / (size.width * depth);
            const double ring = std::sin(u * 90 + 3 * std::sin(y * 0.011 + waver) + 0.8 * std::sin(u * 13 + y * 0.004));
            const double board = std::floor(u * 4 + 8);
            row[x] = static_cast<float>(0.55 + 0.18 * ring + 0.06 * std::sin(board * 12.9898));
        }
    }
    cv::Mat fibres(size, CV_32F);
    rng.fill(fibres, cv::RNG::NORMAL, 0.0, 0.08);
    cv::GaussianBlur(fibres, fibres, cv::Size(1, 15), 0, 6);
    grain += fibres;
    for (int i = 0; i < 5; ++i) { // knots
        const cv::Point c(rng.uniform(0, size.width), rng.uniform(0, size.height));
        cv::ellipse(grain, c, cv::Size(rng.uniform(6, 18), rng.uniform(10, 30)), 0, 0, 360, cv::Scalar(0.3), -1,
                    cv::LINE_AA);
    }
    cv::GaussianBlur(grain, grain, cv::Size(3, 3), 0.8);
    // A lamp up and to the left, and the lens darkening toward the corners.
    cv::Mat out(size, CV_8UC3);
    const cv::Point2d lamp(size.width * 0.3, size.height * 0.2);
    const double diagonal = std::hypot(size.width, size.height);
    cv::Mat noise(size, CV_32FC3);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, 3.0);
    for (int y = 0; y < size.height; ++y) {
        const auto* g = grain.ptr<float>(y);
        const auto* n = noise.ptr<cv::Vec3f>(y);
        auto* o = out.ptr<cv::Vec3b>(y);
        for (int x = 0; x < size.width; ++x) {
            const double light = 1.15 - 0.6 * cv::norm(cv::Point2d(x, y) - lamp) / diagonal;
            const double r = std::hypot(x - size.width / 2.0, y - size.height / 2.0) / (diagonal / 2);
            const double vignette = 1 - 0.35 * r * r;
            const double v = g[x] * light * vignette;
            // Warm oak: more red than green, little blue (BGR).
            o[x] = cv::Vec3b(cv::saturate_cast<uchar>(v * 95 + n[x][0]), cv::saturate_cast<uchar>(v * 150 + n[x][1]),
                             cv::saturate_cast<uchar>(v * 205 + n[x][2]));
        }
    }
    return out;
}

} // namespace starlume::footage
