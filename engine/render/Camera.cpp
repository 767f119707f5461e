#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceContext.h"

namespace sl {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable, in place and allocation-free for the few cameras of a scene.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

Rect Camera::pixelRect() const {
    const Screen& s = Service<Screen>();
    return {rect.x * s.width, rect.y * s.height, rect.width * s.width, rect.height * s.height};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const { return ProjectionFor(aspect()); }

Matrix4x4 Camera::ProjectionFor(float viewAspect) const {
    if (orthographic) return Matrix4x4::Orthographic(orthographicSize, viewAspect, nearClipPlane, farClipPlane);
    Matrix4x4 p = Matrix4x4::Perspective(fieldOfView, viewAspect, nearClipPlane, farClipPlane);
    p.at(0, 0) *= focalAspect;
    p.at(0, 2) = lensShift.x; // clip w is the depth, so the axis lands on lensShift in every depth
    p.at(1, 2) = lensShift.y;
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(p);
    Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // The point at distance v.z in front of the camera through viewport position (x, y).
    Ray r = ViewportPointToRay({v.x, v.y});
    if (orthographic) return r.GetPoint(v.z);
    Vector3 fwd = transform()->forward();
    float cosA = Vector3::Dot(r.direction, fwd);
    return r.GetPoint(cosA > 1e-6f ? v.z / cosA : v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector2 v) const {
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).Inverse();
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 nearP = inv.MultiplyPoint({nx, ny, -1});
    Vector3 farP = inv.MultiplyPoint({nx, ny, 1});
    return Ray(nearP, farP - nearP);
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
    Vector3 v = ScreenToViewportPoint({p.x, p.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

void Camera::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, depth, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, backgroundColor,
              focalAspect, lensShift, stereoHalfSeparation);
    in.Value("rect", Vector4{rect.x, rect.y, rect.width, rect.height});
}

} // namespace sl
