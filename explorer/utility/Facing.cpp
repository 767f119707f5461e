/*
 * Recomputes each rotation from current positions every frame and keeps no state, so a missing
 * target or camera simply leaves the last rotation.
 */
#include "explorer/utility/Facing.h"

#include "engine/core/Fields.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

void LookAt::Update() {
    if (lookTarget) transform()->LookAt(lookTarget->position());
}

void LookAt::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, lookTarget);
}

void LightLookAt::Update() { transform()->LookAt(sl::Vector3::Zero()); }

void LookAtSingleAxis::Update() {
    const sl::GameObject* camera = tracking::TrackingKit::Instance().arCamera.get();
    if (!camera) return;
    const sl::Vector3 p = transform()->position();
    // Only z differs, so the object points straight along +z or -z.
    transform()->LookAt({p.x, p.y, camera->transform()->position().z});
}

} // namespace starlume
