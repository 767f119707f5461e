#pragma once
// The stars explorer's paging dial: a quarter circle of ten segments of 9 degrees. On a page,
// segment 0 turns to the previous page, segments 1 to 8 pick the page's stars and segment 9 turns
// to the next page; on the last page the stars stand lastPageOffset segments further on. A dial
// of exactly two stars has two fixed places instead. While the dial's finger holds it the head
// follows and each change of segment ticks; on release the choice is evaluated and the controller
// told which star to focus.
//
// The layout (objectcount, lastPageNumber, lastIndex, lastPageOffset) is configured per scene
// object and checked at start: a layout that does not fit its object count is logged and laid
// out afresh from the count.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

class Controller_Stars;

struct DialLayout {
    int objectcount = 0, lastPageNumber = 0, lastPageOffset = 0, lastIndex = 0;
    // The layout of `count` items: eight a page, a single page's items centred on the dial.
    static DialLayout For(int count);
    bool Fits() const;
};

class GenericSliderNavigator : public sl::Behaviour,
                               public sl::IPointerDownHandler,
                               public sl::IPointerUpHandler,
                               public sl::IEndDragHandler {
    SL_COMPONENT(GenericSliderNavigator, sl::Behaviour)
public:
    static constexpr int kPerPage = 8;

    sl::Ref<Controller_Stars> controller;
    int objectcount = 0, lastPageNumber = 0, lastPageOffset = 0, lastIndex = 0;
    int pageNumber = 0;
    int index = 1;
    int prevIndex = 1;
    bool activeTouch = false;
    int touchId = 0;
    bool isPointerDown = false;
    sl::Ref<sl::RectTransform> sliderHead;
    sl::Ref<sl::Image> img_sliderHead, img_fill;
    std::vector<sl::Ref<sl::GameObject>> imgs_page;

    static GenericSliderNavigator* instance();

    void ReverseEvaluate(int nInt);
    void Evaluate();
    void SetVisiblePage(int page);
    void Apply(float angle, sl::RectTransform* rect);
    void ApplySliderTween(float angle, sl::RectTransform* rect);
    // Follows a pointer at turn fraction t as a drag does (positions off the quarter are ignored).
    void DragTo(float t);

    void OnPointerDown(const sl::PointerEventData&) override { isPointerDown = true; }
    void OnPointerUp(const sl::PointerEventData&) override;
    void OnEndDrag(const sl::PointerEventData&) override {}
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    bool OnLastPage() const { return pageNumber == lastPageNumber; }
    void PlaceHead(int segment);
    void PlaceTwo(int choice);
    void TurnFill(float degrees);
    void FocusStar(int n);
};

} // namespace starlume
