#pragma once
// Where detection looks in each frame. A full search of a large frame costs several times what
// following a card does, so each frame searches one window, and the windows take turns: a grid of
// windows that overlap, so that a card lying across a border is wholly or mostly inside one of
// them. Together they cover the frame every few frames; a frame that fits the budget is one window.
#include <opencv2/core.hpp>

#include <vector>

namespace starlume::tracking::camera {

// The fewest windows of at most `searchPixels` pixels each (up to a 4x4 grid) that cover `frame`.
std::vector<cv::Rect> DetectionWindows(cv::Size frame, double searchPixels);

} // namespace starlume::tracking::camera
