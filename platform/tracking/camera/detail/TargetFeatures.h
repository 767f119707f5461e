#pragma once
// One card of a tracker dataset: its printed size and the ORB features of its design.
#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace starlume::tracking::camera {

struct TargetFeatures {
    std::string name;
    double widthMm = 0;
    double heightMm = 0;
    // Size in pixels of the design image the features were found on; the card's corners are
    // (0,0), (w,0), (w,h), (0,h) in these units.
    int referenceWidth = 0;
    int referenceHeight = 0;
    std::vector<cv::Point2f> points;
    cv::Mat descriptors; // CV_8U, one 32-byte ORB descriptor per point
    // The design in grey at a small size, for aligning a found card to the pixel; spans the same
    // card area as the reference pixels.
    cv::Mat picture; // CV_8UC1
};

} // namespace starlume::tracking::camera
