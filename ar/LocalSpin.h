#pragma once
// Adds degrees to a transform's local Y Euler angle (the turn about the parent's up axis),
// without reading the Euler angles back, which would be unstable near the poles.
#include "engine/core/Transform.h"

namespace starlume {

inline void AddLocalYaw(sl::Transform* t, float degrees) {
    t->SetLocalRotation(sl::Quaternion::Euler(0, degrees, 0) * t->localRotation());
}

} // namespace starlume
