#include "platform/tracking/ArCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace starlume::tracking {

PinholeIntrinsics IntrinsicsFromFieldOfView(int width, int height, double horizontalDegrees) {
    const double f = 0.5 * width / std::tan(horizontalDegrees * 3.14159265358979323846 / 360.0);
    return {f, f, 0.5 * width, 0.5 * height};
}

PictureCover CoverViewport(int pictureWidth, int pictureHeight, float viewportWidth, float viewportHeight) {
    PictureCover c;
    if (pictureWidth <= 0 || pictureHeight <= 0 || viewportWidth <= 0 || viewportHeight <= 0) return c;
    c.scale =
        std::max(viewportWidth / static_cast<float>(pictureWidth), viewportHeight / static_cast<float>(pictureHeight));
    c.left = 0.5f * (viewportWidth - c.scale * static_cast<float>(pictureWidth));
    c.top = 0.5f * (viewportHeight - c.scale * static_cast<float>(pictureHeight));
    return c;
}

void FitCameraToPicture(sl::Camera& camera, const CameraPicture& picture, float viewportWidth, float viewportHeight) {
    const PinholeIntrinsics& k = picture.intrinsics;
    if (!(k.fx > 0 && k.fy > 0) || viewportWidth <= 0 || viewportHeight <= 0) return;
    const PictureCover cover = CoverViewport(picture.width, picture.height, viewportWidth, viewportHeight);
    // A point at (x, y, z) in front of the camera (y up) lands on picture pixel
    // (fx x / z + cx, cy - fy y / z), which the cover puts at viewport pixel left + scale * u.
    const double halfHeight = 0.5 * viewportHeight / (cover.scale * k.fy); // tan of half the vertical view
    camera.fieldOfView = static_cast<float>(2.0 * std::atan(halfHeight) * sl::mathf::Rad2Deg);
    camera.focalAspect = static_cast<float>(k.fx / k.fy);
    const double u0 = cover.left + cover.scale * k.cx, v0 = cover.top + cover.scale * k.cy; // viewport pixels
    camera.lensShift = {static_cast<float>(2.0 * u0 / viewportWidth - 1.0),
                        static_cast<float>(1.0 - 2.0 * v0 / viewportHeight)};
}

} // namespace starlume::tracking
