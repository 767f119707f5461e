#pragma once
// What the band pickers of the quarter dial share (the probes' paged picker and the moons'
// planet picker): the pointer flag set and cleared by the UI's pointer events, the pointer
// followed each frame while pressed under a canvas, the free head (this component's rectangle)
// and the snapped head in the middle of its band, the band tick, and the free head snapping onto
// the snapped one when the drag ends. Each picker says what a band means in Set and OnEndDrag.
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

class BandPicker : public sl::Behaviour,
                   public sl::IPointerDownHandler,
                   public sl::IPointerUpHandler,
                   public sl::IDragHandler,
                   public sl::IEndDragHandler {
    SL_COMPONENT(BandPicker, sl::Behaviour)
public:
    bool isPointerDown = false;
    sl::Ref<sl::Image> img_sliderHead; // the snapped head
    sl::Ref<sl::RectTransform> sliderHead; // the free head: this component's rectangle
    int index = 0; // the band under the pointer
    int prevIndex = 0; // the band at the last check

    // Follows the pointer: what the band under it means is the picker's.
    virtual void Set() = 0;

    void OnPointerDown(const sl::PointerEventData&) override { isPointerDown = true; }
    void OnPointerUp(const sl::PointerEventData&) override { isPointerDown = false; }
    void OnDrag(const sl::PointerEventData&) override {}
    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

protected:
    // The pointer's turn fraction about the dial's centre (the parent's pivot) when it lies on the
    // arc; none off the arc or without a parent rectangle.
    std::optional<float> PointerOnArc() const;
    sl::RectTransform* SnappedHead() const;
    // The free head at `a`, the snapped head in the middle of `band`.
    void PlaceHeads(float a, int band);
    // Ticks when the band changed since the last check.
    void TickOnBandChange();
    // The free head takes the snapped head's place and turn.
    void SnapFreeHead();
};

} // namespace starlume
