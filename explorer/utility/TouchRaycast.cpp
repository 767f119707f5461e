/*
 * Finds the index of a newly begun touch that hits a collider and publishes it through a single
 * per-world instance. The result is worked out afresh in each LateUpdate, so it holds only until
 * the next one.
 */
#include "explorer/utility/TouchRaycast.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/ServiceContext.h"
#include "engine/world/World.h"

namespace starlume {
namespace {

TouchRaycast*& Slot() { return sl::WorldLocal<TouchRaycast, TouchRaycast*>(); }

} // namespace

TouchRaycast* TouchRaycast::Instance() { return Slot(); }

// The latest object to awake takes the slot.
void TouchRaycast::Awake() { Slot() = this; }

void TouchRaycast::OnDestroy() {
    // An object that has been replaced must not clear its successor's entry.
    if (Slot() == this) Slot() = nullptr;
}

void TouchRaycast::LateUpdate() {
    const sl::Input& input = sl::World::Get().input();
    const int count = input.touchCount();
    currentTouchIndex = 0;
    if (count != prevTouchCount && count > 0 && cam) {
        for (int i = 0; i < count; ++i) {
            const sl::Touch& touch = input.touches()[static_cast<std::size_t>(i)];
            if (touch.phase != sl::TouchPhase::Began) continue;
            sl::RaycastHit hit;
            // There is no early exit, so if touches 1 and 2 both hit, the result is 2.
            if (sl::physics::Raycast(cam->ScreenPointToRay(touch.position), hit, 1000) && hit.collider)
                currentTouchIndex = i;
        }
    }
    prevTouchCount = count;
}

void TouchRaycast::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cam, prevTouchCount, currentTouchIndex);
}

} // namespace starlume
