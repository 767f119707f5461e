/*
 * Scales a sub-pivot up and back by short tweens as the gaze enters and leaves.
 */
#include "vr/VROrbitPlanet.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {
constexpr float kSeconds = 0.3f;
} // namespace

void VROrbitPlanet::OnHit() {
    if (sl::GameObject* p = subPivot.get()) {
        // A glance away can come before the growth ends; the running tween is killed so that two
        // do not pull at one scale.
        sl::tween::Kill(p->transform());
        sl::tween::Scale(p->transform(), subPivotSize, kSeconds);
    }
}

void VROrbitPlanet::OnUnhit() {
    if (sl::GameObject* p = subPivot.get()) {
        sl::tween::Kill(p->transform());
        sl::tween::Scale(p->transform(), 1.f, kSeconds);
    }
}

void VROrbitPlanet::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, subPivot, subPivotSize);
}

} // namespace starlume
