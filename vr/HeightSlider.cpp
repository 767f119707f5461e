/*
 * Passes slider changes on to the viewer rig: Awake subscribes, ChangeHeight stores the value and
 * starts the move, and OnDestroy unsubscribes.
 */
#include "vr/HeightSlider.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "vr/VRCamera.h"

namespace starlume {
namespace {
sl::Ref<HeightSlider>& TheInstance() { return sl::WorldLocal<HeightSlider, sl::Ref<HeightSlider>>(); }
} // namespace

HeightSlider* HeightSlider::Instance() { return TheInstance().get(); }

void HeightSlider::Awake() {
    TheInstance() = sl::Ref<HeightSlider>(this);
    if (sl::Slider* s = slider.get()) changes_ = s->onValueChanged.Connect([this](float) { ChangeHeight(); });
}

void HeightSlider::ChangeHeight() {
    VRCamera* rig = VRCamera::instance();
    sl::Slider* s = slider.get();
    sl::GameObject* pivot = rig ? rig->vrPivot.get() : nullptr;
    if (!s || !pivot) return; // no viewer rig in this world: nothing to raise
    // The stored height jumps to the new value at once, while the pivot takes a second to get
    // there.
    rig->cameraHeight = s->value();
    const sl::Vector3 p = pivot->transform()->position();
    // Dragging sends many changes in a row, so the running move is ended first; otherwise several
    // would pull at the same position.
    sl::tween::Kill(pivot->transform());
    sl::tween::Move(pivot->transform(), {p.x, rig->cameraHeight, p.z}, 1)->SetEase(sl::Ease::OutCubic);
}

void HeightSlider::OnDestroy() {
    changes_.Disconnect();
    // A newer slider may have taken the place, and it must stay registered.
    if (TheInstance().get() == this) TheInstance().reset();
}

void HeightSlider::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, slider);
}

} // namespace starlume
