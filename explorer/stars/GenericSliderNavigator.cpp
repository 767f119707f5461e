/*
 * Turns drags and button steps into a star index and keeps the head, the fill and the page
 * pictures in line with it. While the pointer is down, Update feeds DragTo, which changes only the
 * index and the drawing; release and ReverseEvaluate both end in Evaluate, which turns the page or
 * has the controller focus a star. On a page, index counts from 1, so outside the two-star dial
 * the star's number is index + page * 8 - 1. lastPageOffset shifts only the segment drawn, not
 * that number.
 */
#include "explorer/stars/GenericSliderNavigator.h"

#include <cmath>

#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/UiPoints.h"
#include "explorer/stars/Controller_Stars.h"

namespace starlume {
namespace {

GenericSliderNavigator*& Slot() { return sl::WorldLocal<GenericSliderNavigator, GenericSliderNavigator*>(); }

// Measured in fractions of a full turn: 0.025 is 9 degrees, and ten segments fill the quarter. The
// middle of segment 3 is 0.0875, or 31.5 degrees.
constexpr float kSegment = 0.025f;
float SegmentMiddle(int s) { return static_cast<float>(s) * kSegment + kSegment / 2; }

} // namespace

// Taking 1 from the count before dividing keeps a full page from opening an empty one: 16 items
// end on page 1 with lastIndex 8. 20 items give page 2 and lastIndex 4; 5 items give page 0,
// lastIndex 5 and offset (8 - 5) / 2 = 1. A count of zero or less gives all zeros.
DialLayout DialLayout::For(int count) {
    DialLayout d;
    d.objectcount = std::max(count, 0);
    if (d.objectcount == 0) return d;
    d.lastPageNumber = (d.objectcount - 1) / GenericSliderNavigator::kPerPage;
    d.lastIndex = d.objectcount - d.lastPageNumber * GenericSliderNavigator::kPerPage;
    d.lastPageOffset = d.lastPageNumber == 0 ? (GenericSliderNavigator::kPerPage - d.lastIndex) / 2 : 0;
    return d;
}

// Accepts any offset that leaves the last star on segment 8 or before, not just the centred one.
// An object count of 0 does not fit.
bool DialLayout::Fits() const {
    const int per = GenericSliderNavigator::kPerPage;
    return objectcount > 0 && lastPageNumber >= 0 && lastIndex >= 1 && lastIndex <= per && lastPageOffset >= 0 &&
           lastIndex + lastPageOffset <= per && lastPageNumber * per + lastIndex == objectcount;
}

GenericSliderNavigator* GenericSliderNavigator::instance() { return Slot(); }

void GenericSliderNavigator::Awake() { Slot() = this; }

void GenericSliderNavigator::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void GenericSliderNavigator::Start() {
    if (!sliderHead) sliderHead = sl::Ref<sl::RectTransform>(gameObject()->rectTransform());
    DialLayout layout{objectcount, lastPageNumber, lastPageOffset, lastIndex};
    // Two stars are exempt because PlaceTwo uses none of these layout values.
    if (objectcount != 2 && !layout.Fits()) {
        sl::log::Warn("{}: the dial's layout ({} items, last page {}, last index {}, offset {}) does not fit; "
                      "laid out from the count",
                      gameObject()->name(), objectcount, lastPageNumber, lastIndex, lastPageOffset);
        layout = DialLayout::For(objectcount);
        // Written back to the members because DragTo and Evaluate read those, not the local
        // layout.
        lastPageNumber = layout.lastPageNumber;
        lastPageOffset = layout.lastPageOffset;
        lastIndex = layout.lastIndex;
    }
    if (objectcount == 2) {
        if (img_fill) img_fill->fillAmount = 0.127f;
        PlaceTwo(1);
        return;
    }
    // A single page is also the last page, so its offset counts from the start: index 1 with
    // offset 1 stands on segment 2.
    const int s = lastPageNumber > 0 ? index : index + lastPageOffset;
    PlaceHead(s);
}

void GenericSliderNavigator::Apply(float angle, sl::RectTransform* rect) { PlaceOnArc(angle, rect); }

void GenericSliderNavigator::ApplySliderTween(float angle, sl::RectTransform* rect) {
    if (rect) sl::tween::LocalRotate(rect, {0, 0, 90 - 360 * angle}, 0.2f);
}

void GenericSliderNavigator::TurnFill(float degrees) {
    if (img_fill) img_fill->transform()->SetLocalEulerAngles({0, 0, degrees});
}

void GenericSliderNavigator::PlaceHead(int segment) {
    Apply(SegmentMiddle(segment), sliderHead.get());
    Apply(SegmentMiddle(segment), img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr);
    TurnFill(-9.f * static_cast<float>(segment));
}

// The two places are the middles of the quarter's halves, which DragTo divides at 0.125. Any
// choice other than 1 is taken as the second.
void GenericSliderNavigator::PlaceTwo(int choice) {
    const float t = choice == 1 ? 0.0625f : 0.1875f;
    Apply(t, sliderHead.get());
    Apply(t, img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr);
    TurnFill(choice == 1 ? 0.789f : -45.7f);
}

void GenericSliderNavigator::SetVisiblePage(int page) {
    pageNumber = page;
    for (std::size_t i = 0; i < imgs_page.size(); ++i)
        if (imgs_page[i]) imgs_page[i]->SetActive(static_cast<int>(i) == page);
}

void GenericSliderNavigator::FocusStar(int n) {
    if (Controller_Stars* c = controller.get()) c->SetSliderFocus(n);
}

void GenericSliderNavigator::Update() {
    if (!isPointerDown || !HasRaycasterAbove(gameObject())) return;
    const sl::Transform* parent = transform()->parent();
    const sl::RectTransform* frame = parent ? parent->AsRect() : nullptr;
    if (frame) DragTo(dial::TurnFraction(LocalPointIn(*frame, sl::World::Get().input().mousePosition())));
}

void GenericSliderNavigator::DragTo(float t) {
    if (!dial::OnArc(t)) return;
    if (objectcount == 2) {
        index = t <= 0.125f ? 1 : 2;
        PlaceTwo(index);
    } else {
        Apply(t, sliderHead.get());
        // The head follows the pointer freely while this image snaps to the middle of the segment:
        // t = 0.06 lies 0.01 into segment 2, so it goes to 0.0625.
        Apply(t - std::fmod(t, kSegment) + kSegment / 2,
              img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr);
        // The far end of the quarter, t = 0.25, would otherwise count as an eleventh segment.
        const int s = std::min(static_cast<int>(std::floor(t / kSegment)), 9);
        // On the last page this can be zero or negative, as with segment 0 and offset 1; Evaluate
        // treats both as a step back.
        index = OnLastPage() ? s - lastPageOffset : s;
        TurnFill(-9.f * static_cast<float>(s));
    }
    if (index != prevIndex) UiAudioManager::Play(5);
    prevIndex = index;
}

void GenericSliderNavigator::OnPointerUp(const sl::PointerEventData&) {
    isPointerDown = false;
    activeTouch = false;
    sl::RectTransform* snapped = img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr;
    // The free head takes over the snapped image's place before the choice is evaluated.
    if (sl::RectTransform* head = sliderHead.get(); head && snapped) {
        head->SetAnchoredPosition(snapped->anchoredPosition());
        head->SetLocalRotation(snapped->localRotation());
    }
    Evaluate();
}

// The index may step onto 0 or 9 here; Evaluate reads these as page turns or wraps them.
void GenericSliderNavigator::ReverseEvaluate(int nInt) {
    index += nInt;
    Evaluate();
}

void GenericSliderNavigator::Evaluate() {
    // Copied because SetVisiblePage changes pageNumber while the old page is still needed.
    const int p = pageNumber;
    if (objectcount == 2) {
        // Steps past either end wrap: 0 becomes 2 and 3 becomes 1.
        if (index < 1) index = 2;
        else if (index >= 3) index = 1;
        FocusStar(index == 2 ? p * kPerPage + 1 : p * kPerPage);
        PlaceTwo(index);
        prevIndex = index;
        return;
    }
    if (!OnLastPage()) {
        if (index <= 0) {
            if (p >= 1) {
                SetVisiblePage(p - 1);
                // No star is focused yet. The head waits on the page-turn segment, and the next
                // step back, to 8, picks the page's last star.
                index = 9;
                PlaceHead(9);
            } else {
                // Stepping back from the first page wraps to the last star and focuses it at once.
                index = lastIndex;
                FocusStar(objectcount - 1);
                SetVisiblePage(lastPageNumber);
                PlaceHead(lastIndex + lastPageOffset);
            }
        } else if (index <= 8) {
            // Index 3 on page 1 is star 3 + 8 - 1 = 10, counted from 0.
            FocusStar(index + p * kPerPage - 1);
            PlaceHead(index);
        } else {
            const bool nextIsLast = p + 1 == lastPageNumber;
            SetVisiblePage(p + 1);
            PlaceHead(nextIsLast ? lastPageOffset : 0);
            // Index 0 stands just before the page's first star, so the next step forward picks
            // that star.
            index = 0;
        }
    } else {
        if (index <= 0) {
            if (lastPageNumber > 0) {
                index = 9;
                SetVisiblePage(p - 1);
                PlaceHead(9);
            } else {
                // The single page wraps its head to the end without focusing;
                // HandleButton_Navigation has already focused the last star when the step came
                // from the button.
                index = lastIndex;
                PlaceHead(lastIndex + lastPageOffset);
            }
        } else if (index + p * kPerPage - 1 >= objectcount) {
            SetVisiblePage(0);
            FocusStar(0);
            index = 1;
            PlaceHead(lastPageNumber == 0 ? lastPageOffset + 1 : 1);
        } else {
            FocusStar(index + p * kPerPage - 1);
            PlaceHead(index + lastPageOffset);
        }
    }
    // OnLastPage is asked afresh because the page may have turned above, and the offset belongs to
    // the page now shown.
    TurnFill(-9.f * static_cast<float>(OnLastPage() ? index + lastPageOffset : index));
    prevIndex = index;
}

void GenericSliderNavigator::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, controller, objectcount, lastPageNumber, lastPageOffset, lastIndex, pageNumber, index, prevIndex,
              activeTouch, touchId, isPointerDown, sliderHead, img_sliderHead, img_fill, imgs_page);
}

} // namespace starlume
