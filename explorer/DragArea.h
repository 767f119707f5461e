#pragma once
// The explorer's drag surface: a screen-filling rectangle behind the controls whose drags turn
// the camera (the scene binds onDrag to the camera controller's CheckDrag).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace starlume {

class DragArea : public sl::Behaviour, public sl::IDragHandler {
    SL_COMPONENT(DragArea, sl::Behaviour)
public:
    sl::Event<sl::Vector2> onDrag; // the pointer's movement of this frame, in pixels
    void OnDrag(const sl::PointerEventData& e) override { onDrag.Raise(e.delta); }
};

} // namespace starlume
