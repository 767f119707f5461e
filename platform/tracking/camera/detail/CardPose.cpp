#include "platform/tracking/camera/detail/CardPose.h"

#include <opencv2/calib3d.hpp>

#include <cmath>

namespace starlume::tracking::camera {

bool SolveCardPose(const CardCorners& corners, double widthMm, double heightMm, const CameraIntrinsics& k,
                   const CardPose* previous, CardPose& pose) {
    const double w = widthMm / 2, h = heightMm / 2;
    const std::vector<cv::Point3d> object = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
    const std::vector<cv::Point2d> image(corners.begin(), corners.end());
    const cv::Matx33d camera(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    cv::Mat rvec, tvec;
    bool ok = false;
    if (previous) {
        rvec = cv::Mat(previous->rvec).clone();
        tvec = cv::Mat(previous->tvec).clone();
        ok = cv::solvePnP(object, image, camera, cv::noArray(), rvec, tvec, true, cv::SOLVEPNP_ITERATIVE);
    } else {
        ok = cv::solvePnP(object, image, camera, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE);
    }
    if (!ok) return false;
    pose.rvec = cv::Vec3d(rvec.reshape(1, 3));
    pose.tvec = cv::Vec3d(tvec.reshape(1, 3));
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(pose.rvec[i]) || !std::isfinite(pose.tvec[i])) return false;
    }
    return pose.tvec[2] > 0; // in front of the camera
}

} // namespace starlume::tracking::camera
