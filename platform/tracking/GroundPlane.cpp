#include "platform/tracking/GroundPlane.h"

#include <cmath>

namespace starlume::tracking {

std::optional<sl::Vector3> Intersect(const sl::Ray& ray, const GroundPlane& plane) {
    const float facing = sl::Vector3::Dot(ray.direction, plane.normal);
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float t = sl::Vector3::Dot(plane.point - ray.origin, plane.normal) / facing;
    if (!(t > 0) || !std::isfinite(t)) return std::nullopt;
    return ray.origin + ray.direction * t;
}

std::string_view ToString(FocusMode m) {
    switch (m) {
    case FocusMode::Normal: return "Normal";
    case FocusMode::TriggerAuto: return "TriggerAuto";
    case FocusMode::ContinuousAuto: return "ContinuousAuto";
    case FocusMode::Infinity: return "Infinity";
    case FocusMode::Macro: return "Macro";
    }
    return "?";
}

} // namespace starlume::tracking
