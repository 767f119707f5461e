#pragma once
// What the markerless scene asks of a tracking kit: where a ray from a screen point meets the
// ground plane the kit knows (a floor or desk), and the camera's focus modes. A kit that knows no
// plane says so in words for the user rather than placing anything.
#include <optional>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace starlume::tracking {

// A plane through `point` facing `normal` (world space).
struct GroundPlane {
    sl::Vector3 point;
    sl::Vector3 normal{0, 1, 0};
};

struct PlaneHit {
    bool found = false;
    sl::Vector3 point; // where content stands, when found
    std::string problem; // why nothing was found, for the user
};

// Where the ray meets the plane in front of its origin; nothing when it runs parallel to the
// plane or away from it.
std::optional<sl::Vector3> Intersect(const sl::Ray& ray, const GroundPlane& plane);

enum class FocusMode : std::int32_t { Normal = 0, TriggerAuto = 1, ContinuousAuto = 2, Infinity = 3, Macro = 4 };
std::string_view ToString(FocusMode m);

} // namespace starlume::tracking
