/*
 * Turns a finger's position, a normalized value or a body index into a turn fraction and draws the
 * dial from it. All three ways end in Apply, which either fills and slides or, on a navigator,
 * snaps to a slot and stores it in symbolIndex. That stored slot is what the end of a drag hands
 * to the camera controller.
 */
#include "explorer/navigators/QuarterRadialSlider.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/UiPoints.h"

namespace starlume {

bool QuarterRadialSlider::IsNavigator() const { return gameObject()->CompareTag("Navigator"); }
bool QuarterRadialSlider::IsZoomDial() const { return gameObject()->CompareTag("ZoomSlider"); }

void QuarterRadialSlider::Awake() {
    if (!recTrans) recTrans = sl::Ref<sl::RectTransform>(gameObject()->rectTransform());
}

void QuarterRadialSlider::Update() {
    if (isPointerDown && HasRaycasterAbove(gameObject())) Set();
}

// First looks for a touch that began on the dial this frame, then follows the remembered one. If
// several begin together, the last one found is followed.
void QuarterRadialSlider::Set() {
    sl::World& world = sl::World::Get();
    for (const sl::Touch& touch : world.input().touches()) {
        if (touch.phase != sl::TouchPhase::Began) continue;
        world.eventSystem().RaycastUIAll(touch.position, hits_);
        if (std::find(hits_.begin(), hits_.end(), gameObject()) != hits_.end()) {
            touchId = touch.fingerId;
            activeTouch = true;
        }
    }
    if (!activeTouch) return;
    const sl::Transform* parent = transform()->parent();
    const sl::RectTransform* frame = parent ? parent->AsRect() : nullptr;
    if (!frame) return;
    for (const sl::Touch& touch : world.input().touches()) {
        if (touch.fingerId != touchId) continue;
        // The final position is still applied below; only later frames stop following.
        if (touch.phase == sl::TouchPhase::Ended || touch.phase == sl::TouchPhase::Canceled) activeTouch = false;
        Apply(dial::TurnFraction(LocalPointIn(*frame, touch.position)));
    }
}

void QuarterRadialSlider::Apply(float angle) {
    // Off the arc nothing changes, so the dial keeps its last valid place.
    if (!dial::OnArc(angle)) return;
    if (!IsNavigator()) {
        // The fill takes the turn fraction itself, so a full dial is 0.25 and not 1.
        if (sl::Image* fill = img_fill.get()) fill->fillAmount = angle;
        PlaceOnArc(angle, recTrans.get());
        return;
    }
    symbolIndex = dial::NavigatorSlot(angle);
    const float middle = dial::SlotMiddle(symbolIndex);
    sl::RectTransform* knob = img_navBtn ? img_navBtn->gameObject()->rectTransform() : nullptr;
    PlaceOnArc(middle, knob);
    PlaceOnArc(middle, recTrans.get());
    for (std::size_t i = 0; i < img_symbols.size(); ++i) {
        sl::Image* symbol = img_symbols[i].get();
        if (!symbol) continue;
        // Symbols count from 0 and slots from 2: slot 5 lights symbol 3.
        const bool chosen = static_cast<int>(i) + 2 == symbolIndex;
        symbol->color = sl::Color(1, 1, 1, chosen ? 1.f : 0.2f);
        if (chosen)
            if (sl::Image* shown = img_objectSymbol.get()) shown->sprite = symbol->sprite;
    }
}

// Input outside 0 to 1 is clamped. A value of 0.25 gives the fraction 0.0625, or 0.1875 on the
// zoom dial, which runs backwards.
void QuarterRadialSlider::Set(float normalizedValue) {
    const float n = std::clamp(normalizedValue, 0.f, 1.f);
    Apply((IsZoomDial() ? 1 - n : n) * dial::kQuarter);
}

void QuarterRadialSlider::SetIndex(int index) {
    // Bodies the navigator does not show (the Moon, none) leave it, and its chosen slot, as they are.
    const int slot = dial::SlotOfBody(index);
    if (slot < 0) return;
    symbolIndex = slot;
    // This is the lower edge of the slot's last band, which Apply turns back into the same slot:
    // body 0 has slot 3, fraction 0.05, band 2 and slot 3 again.
    Apply(static_cast<float>(slot - 1) * dial::kBand);
}

void QuarterRadialSlider::OnDrag(const sl::PointerEventData&) { onDrag.Raise(); }

// The starting symbolIndex of 0 stands for no body, so a drag that never reached the arc requests
// no flight.
void QuarterRadialSlider::OnEndDrag(const sl::PointerEventData&) {
    CamController* controller = cc.get();
    const int body = dial::BodyOfSlot(symbolIndex);
    if (!IsNavigator() || !controller || body < 0) return;
    controller->navTimer = 1;
    controller->curNavIndex = body;
}

void QuarterRadialSlider::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, activeTouch, touchId, cc, img_fill, img_navBtn, img_objectSymbol, img_symbols, symbolIndex, recTrans,
              isPointerDown);
}

} // namespace starlume
