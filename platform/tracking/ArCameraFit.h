#pragma once
// Gives the AR camera the projection of the camera that took the background picture. The picture
// is drawn to cover the camera's viewport (scaled up until both sides are filled, centred, the
// overflow cut off); the field of view, the focal aspect and the lens shift are chosen so that a
// point the tracker placed in front of the AR camera is drawn on the pixel of the picture where
// the camera saw it.
#include "engine/math/Quaternion.h"
#include "platform/tracking/CameraPicture.h"

namespace sl {
class Camera;
}

namespace starlume::tracking {

// How the picture lies on a viewport of `width` x `height` pixels: its scale and its top-left
// corner in viewport pixels (from the top-left).
struct PictureCover {
    float scale = 1;
    float left = 0, top = 0;
};
PictureCover CoverViewport(int pictureWidth, int pictureHeight, float viewportWidth, float viewportHeight);

// Sets fieldOfView, focalAspect and lensShift of `camera` for the picture on its viewport.
void FitCameraToPicture(sl::Camera& camera, const CameraPicture& picture, float viewportWidth, float viewportHeight);

} // namespace starlume::tracking
