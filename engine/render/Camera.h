#pragma once
// A camera looks along its +z axis. Screen points are in pixels from the bottom-left corner, with
// z the distance in front of the camera; viewport points run 0 to 1 over the camera's rect.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"

namespace sl {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class StereoEye { Mono, Left, Right };

class Camera : public Component {
    SL_COMPONENT(Camera, Component)
public:
    float depth = 0;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0, 0, 0, 1};
    int cullingMask = ~0;
    StereoEye stereoEye = StereoEye::Mono;
    // A physical camera's lens: the horizontal over the vertical focal length (1 for square
    // pixels), and where the optical axis meets the view, in -1..1 from the centre (y up).
    float focalAspect = 1;
    Vector2 lensShift{0, 0};
    // Above 0, a mono camera over the whole window is drawn as a side-by-side pair for a
    // phone-in-viewer headset: the left half from this far to its left, the right half from this
    // far to its right (half the distance between the eyes, in world units). Rays, screen points
    // and gaze stay those of the centre camera.
    float stereoHalfSeparation = 0;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    // Enabled cameras in drawing order (by depth).
    static std::vector<Camera*> allCameras();
    // The same into a caller's buffer, so that a frame allocates nothing once it has grown.
    static void AllCameras(std::vector<Camera*>& out);

    float aspect() const;
    Rect pixelRect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // The projection for a view of the given width over height.
    Matrix4x4 ProjectionFor(float aspect) const;

    Vector3 WorldToScreenPoint(Vector3 p) const;
    Vector3 WorldToViewportPoint(Vector3 p) const;
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;
    Ray ScreenPointToRay(Vector2 p) const;
    Ray ViewportPointToRay(Vector2 p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;
};

} // namespace sl
