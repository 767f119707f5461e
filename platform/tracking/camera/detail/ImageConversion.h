#pragma once
// Between the kit's plain CameraImage and OpenCV matrices (RGB in CameraImage, BGR in cv::Mat).
#include "platform/tracking/camera/CameraImage.h"

#include <opencv2/core.hpp>

namespace starlume::tracking::camera {

// An empty Mat when the image is empty or its buffer does not hold what its header says.
cv::Mat ToGreyMat(const CameraImage& image);
cv::Mat ToBgrMat(const CameraImage& image);
CameraImage FromBgrMat(const cv::Mat& bgr);
// The same into `out`, reusing its buffer: one conversion pass, no intermediate image.
void FromBgrMat(const cv::Mat& bgr, CameraImage& out);
// Grey of the image into `grey`, reusing its buffer; empty when the image is empty or inconsistent.
void ToGreyMat(const CameraImage& image, cv::Mat& grey);
CameraImage FromGreyMat(const cv::Mat& grey);

} // namespace starlume::tracking::camera
