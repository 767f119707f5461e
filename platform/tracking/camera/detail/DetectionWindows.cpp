#include "platform/tracking/camera/detail/DetectionWindows.h"

#include <algorithm>
#include <cmath>

namespace starlume::tracking::camera {
namespace {

// Neighbouring windows share this share of the frame along each axis.
constexpr double kOverlap = 0.2;
constexpr int kMaxSplit = 4;

// n windows of length L (a share of the side) with overlap o cover it when n L - (n - 1) o = 1.
double WindowShare(int n) { return (1.0 + (n - 1) * kOverlap) / n; }

std::vector<int> Starts(int side, int n, int length) {
    std::vector<int> starts;
    for (int i = 0; i < n; ++i)
        starts.push_back(i == n - 1 ? side - length
                                    : static_cast<int>(std::lround(i * (WindowShare(n) - kOverlap) * side)));
    return starts;
}

} // namespace

std::vector<cv::Rect> DetectionWindows(cv::Size frame, double searchPixels) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    int columns = kMaxSplit, rows = kMaxSplit;
    for (int n = 1; n <= kMaxSplit * kMaxSplit && columns * rows == kMaxSplit * kMaxSplit; ++n) {
        double squarest = 0;
        for (int c = 1; c <= kMaxSplit; ++c) {
            if (n % c != 0 || n / c > kMaxSplit) continue;
            const int r = n / c;
            const double w = WindowShare(c) * frame.width, h = WindowShare(r) * frame.height;
            if (w * h > searchPixels) continue;
            const double squareness = std::min(w, h) / std::max(w, h);
            if (squareness > squarest) {
                squarest = squareness;
                columns = c;
                rows = r;
            }
        }
        if (squarest > 0) break;
    }
    if (columns * rows == 1) return {cv::Rect(cv::Point(0, 0), frame)};
    const int w = std::min(frame.width, static_cast<int>(std::ceil(WindowShare(columns) * frame.width)));
    const int h = std::min(frame.height, static_cast<int>(std::ceil(WindowShare(rows) * frame.height)));
    std::vector<cv::Rect> windows;
    for (int y : Starts(frame.height, rows, h))
        for (int x : Starts(frame.width, columns, w)) windows.emplace_back(x, y, w, h);
    return windows;
}

} // namespace starlume::tracking::camera
