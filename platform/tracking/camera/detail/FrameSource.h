#pragma once
// Frames from a V4L2 webcam, a video file or a folder of images, read with OpenCV.
#include "platform/tracking/camera/FrameSourceChoice.h"
#include "platform/tracking/camera/KitResult.h"

#include <opencv2/core.hpp>

#include <memory>

namespace starlume::tracking::camera {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // False at the end of a file or folder, or when a camera stops delivering.
    virtual bool Read(cv::Mat& bgr, double& timestampSeconds) = 0;
    // Frames per second the source is meant to be played at (0 when unknown or live).
    virtual double PlaybackRate() const = 0;
    virtual bool Live() const = 0;
};

// On failure returns nullptr and says why in `error` (for a webcam: that no camera is attached).
std::unique_ptr<FrameSource> OpenFrameSource(const FrameSourceChoice& source, KitResult& error);

} // namespace starlume::tracking::camera
