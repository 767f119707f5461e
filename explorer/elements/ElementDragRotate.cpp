/*
 * Spins a detail model from finger movement. OnFingerSet feeds the shared momentum while a touch
 * that began on this object moves, and Coast, run each physics step, slows that momentum and
 * applies it to the model. The two meet only in `turn`, whose recorded directions tell Coast which
 * sign each momentum should have.
 */
#include "explorer/elements/ElementDragRotate.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/world/World.h"

namespace starlume {
namespace {

// Moves `m` by `step` toward 0 when its sign agrees with the direction (`positive` the side it
// should be on), stopping at 0; a momentum on the other side is dropped.
float Decelerate(float m, bool positive, float step) {
    // With 0.03 left and a step of 0.05 the result is 0, not -0.02, so slowing down cannot reverse
    // the spin.
    if (positive) return m > 0 ? std::max(m - step, 0.f) : 0.f;
    return m < 0 ? std::min(m + step, 0.f) : 0.f;
}

} // namespace

void ElementDragRotate::OnEnable() {
    // The callback captures this object, so its connection is held in set_ and let go in
    // OnDisable.
    set_ = sl::World::Get().gestures().onFingerUpdate.Connect([this](const sl::Finger& f) { OnFingerSet(f); });
}

void ElementDragRotate::OnDisable() { set_ = {}; }

void ElementDragRotate::Start() { rotateParent = sl::Ref<sl::Transform>(transform()); }

void ElementDragRotate::OnFingerSet(const sl::Finger& finger) {
    const sl::Camera* camera = cam ? cam.get() : sl::Camera::main();
    if (!camera) return;
    sl::RaycastHit hit;
    // The ray goes through the touch's starting point, so a finger may slide off the model and
    // still turn it.
    const sl::Ray ray = camera->ScreenPointToRay(finger.startScreenPosition);
    if (!sl::physics::Raycast(ray, hit) || !hit.collider || hit.collider->gameObject() != gameObject()) return;
    // Steering comes first so that old opposing momentum is gone before the new is added: from 3,
    // a movement of -10 pixels leaves -0.7 rather than 2.3.
    turn.Steer(finger.screenDelta);
    turn.momentumX += finger.screenDelta.x * 0.07f;
    turn.momentumY += finger.screenDelta.y * 0.07f;
}

void ElementDragRotate::Coast() {
    if (!turn.Moving()) return;
    turn.momentumX = std::clamp(Decelerate(turn.momentumX, turn.xDir == "Right", deceleration), -7.f, 7.f);
    turn.momentumY = std::clamp(Decelerate(turn.momentumY, turn.yDir == "Up", deceleration), -7.f, 7.f);
    if (currentModel && rotateParent) turn.Turn(*currentModel, *rotateParent);
}

void ElementDragRotate::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, deceleration, cam, rotateParent, currentModel);
    in.Value("momentumX", turn.momentumX);
    in.Value("momentumY", turn.momentumY);
    in.Value("xDir", turn.xDir);
    in.Value("yDir", turn.yDir);
}

} // namespace starlume
