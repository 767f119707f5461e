/*
 * Gives the dial pickers their shared pointer tracking and head placement. While the pointer is
 * down, Update calls the derived Set every frame; Set is expected to read PointerOnArc, store the
 * band in index, place the heads and call TickOnBandChange. OnDrag is empty because this polling
 * does its work.
 */
#include "explorer/navigators/BandPicker.h"

#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/world/World.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/UiPoints.h"

namespace starlume {

// A head that is already assigned is kept.
void BandPicker::Start() {
    if (!sliderHead) sliderHead = sl::Ref<sl::RectTransform>(gameObject()->rectTransform());
}

void BandPicker::Update() {
    if (isPointerDown && HasRaycasterAbove(gameObject())) Set();
}

std::optional<float> BandPicker::PointerOnArc() const {
    const sl::Transform* parent = transform()->parent();
    const sl::RectTransform* frame = parent ? parent->AsRect() : nullptr;
    if (!frame) return std::nullopt;
    const float a = dial::TurnFraction(LocalPointIn(*frame, sl::World::Get().input().mousePosition()));
    if (!dial::OnArc(a)) return std::nullopt;
    return a;
}

sl::RectTransform* BandPicker::SnappedHead() const {
    return img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr;
}

void BandPicker::PlaceHeads(float a, int band) {
    PlaceOnArc(a, sliderHead.get());
    PlaceOnArc(dial::BandMiddle(band), SnappedHead());
}

// Compares with the band of the previous call, so going from 3 to 4 sounds once and staying in 4
// is silent.
void BandPicker::TickOnBandChange() {
    if (index != prevIndex) UiAudioManager::Play(5);
    prevIndex = index;
}

// Copies both place and rotation, and does nothing unless both heads exist.
void BandPicker::SnapFreeHead() {
    sl::RectTransform* snapped = SnappedHead();
    if (sl::RectTransform* head = sliderHead.get(); head && snapped) {
        head->SetAnchoredPosition(snapped->anchoredPosition());
        head->SetLocalRotation(snapped->localRotation());
    }
}

void BandPicker::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isPointerDown, img_sliderHead, sliderHead, index, prevIndex);
}

} // namespace starlume
