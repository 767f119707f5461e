/*
 * A drag's screen point is taken into the parent's frame, read as a fraction of a turn and mapped
 * by TiltFor to the slab's angle.
 */
#include "explorer/StructureController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/UiPoints.h"

namespace starlume {

float StructureController::TiltFor(float t) {
    if (t < 0.25f) return 0;
    if (t > 0.75f) return -180;
    // Half a turn gives -90, and the limits 0.25 and 0.75 give exactly 0 and -180, so the slab
    // does not jump where the pinned ends begin.
    return -(t * 360 - 90);
}

void StructureController::Set(sl::Vector2 screen) {
    const sl::Transform* parent = transform()->parent();
    const sl::RectTransform* frame = parent ? parent->AsRect() : nullptr;
    sl::Transform* slab = quad.get();
    if (!frame || !slab) return;
    slab->SetLocalEulerAngles({TiltFor(dial::TurnFraction(LocalPointIn(*frame, screen))), 0, 0});
}

void StructureController::OnDrag(const sl::PointerEventData& e) {
    if (HasRaycasterAbove(gameObject())) Set(e.position);
}

void StructureController::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, quad, initialRotationX);
}

} // namespace starlume
