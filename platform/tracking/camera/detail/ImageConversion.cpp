#include "platform/tracking/camera/detail/ImageConversion.h"

#include <opencv2/imgproc.hpp>

#include <cstring>

namespace starlume::tracking::camera {
namespace {

cv::Mat Wrap(const CameraImage& image) {
    if (!image.Consistent()) return {};
    const int type = image.format == PixelFormat::Rgb ? CV_8UC3 : CV_8UC1;
    return cv::Mat(image.height, image.width, type, const_cast<std::uint8_t*>(image.pixels.data()),
                   static_cast<std::size_t>(image.stride));
}

CameraImage Copy(const cv::Mat& mat, PixelFormat format) {
    CameraImage image;
    image.width = mat.cols;
    image.height = mat.rows;
    image.format = format;
    image.stride = mat.cols * mat.channels();
    image.pixels.resize(static_cast<std::size_t>(image.stride) * mat.rows);
    for (int y = 0; y < mat.rows; ++y)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.stride, mat.ptr(y), image.stride);
    return image;
}

} // namespace

cv::Mat ToGreyMat(const CameraImage& image) {
    cv::Mat wrapped = Wrap(image);
    if (wrapped.empty()) return {};
    cv::Mat grey;
    if (wrapped.channels() == 3) cv::cvtColor(wrapped, grey, cv::COLOR_RGB2GRAY);
    else grey = wrapped.clone();
    return grey;
}

cv::Mat ToBgrMat(const CameraImage& image) {
    cv::Mat wrapped = Wrap(image);
    if (wrapped.empty()) return {};
    cv::Mat bgr;
    cv::cvtColor(wrapped, bgr, wrapped.channels() == 3 ? cv::COLOR_RGB2BGR : cv::COLOR_GRAY2BGR);
    return bgr;
}

CameraImage FromBgrMat(const cv::Mat& bgr) {
    if (bgr.empty()) return {};
    cv::Mat rgb;
    if (bgr.channels() == 1) cv::cvtColor(bgr, rgb, cv::COLOR_GRAY2RGB);
    else cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    return Copy(rgb, PixelFormat::Rgb);
}

CameraImage FromGreyMat(const cv::Mat& grey) {
    if (grey.empty() || grey.type() != CV_8UC1) return {};
    return Copy(grey, PixelFormat::Grey);
}

} // namespace starlume::tracking::camera
