#pragma once
// A half-dial handle that tilts one structure slab: dragged from the top of its arc (0 degrees)
// round the right side to the bottom (-180 degrees), pinned at either end beyond them.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"

namespace starlume {

class StructureController : public sl::Behaviour, public sl::IDragHandler {
    SL_COMPONENT(StructureController, sl::Behaviour)
public:
    sl::Ref<sl::Transform> quad;
    float initialRotationX = 0; // kept for the scenes; not read

    // The slab's tilt about its x axis for a turn fraction of the handle (0 left, 0.25 top,
    // 0.5 right, 0.75 bottom).
    static float TiltFor(float turnFraction);

    void Set(sl::Vector2 screen);
    void OnDrag(const sl::PointerEventData& e) override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
