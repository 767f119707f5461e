#include "explorer/navigators/Slider_Navigator.h"

#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/world/World.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/UiPoints.h"

namespace starlume {

void Slider_Navigator::Start() {
    if (!sliderHead) sliderHead = sl::Ref<sl::RectTransform>(gameObject()->rectTransform());
}

void Slider_Navigator::Update() {
    if (isPointerDown && HasRaycasterAbove(gameObject())) Set();
}

void Slider_Navigator::TurnWedge(int band) {
    if (sl::Image* wedge = img_fill.get())
        wedge->transform()->SetLocalEulerAngles({0, 0, -9.f * static_cast<float>(band)});
}

void Slider_Navigator::Set() {
    const sl::Transform* parent = transform()->parent();
    const sl::RectTransform* frame = parent ? parent->AsRect() : nullptr;
    if (!frame) return;
    const float a = dial::TurnFraction(LocalPointIn(*frame, sl::World::Get().input().mousePosition()));
    if (dial::OnArc(a)) {
        index = std::min(dial::Band(a), 9);
        PlaceOnArc(a, sliderHead.get());
        PlaceOnArc(dial::BandMiddle(index), img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr);
        TurnWedge(index);
    }
    if (index != prevIndex) UiAudioManager::Play(5);
    prevIndex = index;
}

void Slider_Navigator::OnEndDrag(const sl::PointerEventData&) {
    sl::RectTransform* snapped = img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr;
    if (sl::RectTransform* head = sliderHead.get(); head && snapped) {
        head->SetAnchoredPosition(snapped->anchoredPosition());
        head->SetLocalRotation(snapped->localRotation());
    }
    Evaluate();
}

void Slider_Navigator::ShowPage(int page, int band) {
    pageNumber = page;
    for (std::size_t i = 0; i < imgs_page.size(); ++i)
        if (sl::GameObject* indicator = imgs_page[i].get()) indicator->SetActive(static_cast<int>(i) == page);
    PlaceOnArc(dial::BandMiddle(band), sliderHead.get());
    PlaceOnArc(dial::BandMiddle(band), img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr);
    TurnWedge(band);
    index = band;
}

void Slider_Navigator::Evaluate() {
    if (index >= 9) {
        if (pageNumber < kPages - 1) ShowPage(pageNumber + 1, 0);
        return;
    }
    if (index <= 0) {
        if (pageNumber > 0) ShowPage(pageNumber - 1, 9);
        return;
    }
    const int probe = index + kProbesPerPage * pageNumber - 1;
    if (probe < probeCount) onPick.Raise(probe);
}

void Slider_Navigator::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, pageNumber, isPointerDown, img_fill, img_sliderHead, imgs_page, sliderHead, index, prevIndex,
              probeCount);
}

} // namespace starlume
