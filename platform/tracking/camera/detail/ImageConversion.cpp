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
    cv::Mat grey;
    ToGreyMat(image, grey);
    return grey;
}

void ToGreyMat(const CameraImage& image, cv::Mat& grey) {
    cv::Mat wrapped = Wrap(image);
    if (wrapped.empty()) {
        grey.release();
        return;
    }
    if (wrapped.channels() == 3) cv::cvtColor(wrapped, grey, cv::COLOR_RGB2GRAY);
    else wrapped.copyTo(grey);
}

cv::Mat ToBgrMat(const CameraImage& image) {
    cv::Mat wrapped = Wrap(image);
    if (wrapped.empty()) return {};
    cv::Mat bgr;
    cv::cvtColor(wrapped, bgr, wrapped.channels() == 3 ? cv::COLOR_RGB2BGR : cv::COLOR_GRAY2BGR);
    return bgr;
}

CameraImage FromBgrMat(const cv::Mat& bgr) {
    CameraImage image;
    FromBgrMat(bgr, image);
    return image;
}

void FromBgrMat(const cv::Mat& bgr, CameraImage& out) {
    if (bgr.empty() || (bgr.channels() != 1 && bgr.channels() != 3) || bgr.depth() != CV_8U) {
        out = {};
        return;
    }
    out.width = bgr.cols;
    out.height = bgr.rows;
    out.format = PixelFormat::Rgb;
    out.stride = bgr.cols * 3;
    out.pixels.resize(static_cast<std::size_t>(out.stride) * static_cast<std::size_t>(bgr.rows));
    cv::Mat rgb(bgr.rows, bgr.cols, CV_8UC3, out.pixels.data(), static_cast<std::size_t>(out.stride));
    cv::cvtColor(bgr, rgb, bgr.channels() == 1 ? cv::COLOR_GRAY2RGB : cv::COLOR_BGR2RGB);
}

CameraImage FromGreyMat(const cv::Mat& grey) {
    if (grey.empty() || grey.type() != CV_8UC1) return {};
    return Copy(grey, PixelFormat::Grey);
}

} // namespace starlume::tracking::camera
