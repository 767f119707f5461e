#pragma once
// Card pose from its four image corners by solvePnP, in millimetres in the card frame described
// in TargetReport.h.
#include "platform/tracking/camera/CameraIntrinsics.h"
#include "platform/tracking/camera/detail/CardQuad.h"

#include <opencv2/core.hpp>

namespace starlume::tracking::camera {

struct CardPose {
    cv::Vec3d rvec;
    cv::Vec3d tvec;
};

// With `previous`, refines from it (keeps the pose from flipping between the two mirror
// solutions a nearly face-on card allows); otherwise solves from scratch.
bool SolveCardPose(const CardCorners& corners, double widthMm, double heightMm, const CameraIntrinsics& k,
                   const CardPose* previous, CardPose& pose);

} // namespace starlume::tracking::camera
