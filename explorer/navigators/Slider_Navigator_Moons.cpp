#include "explorer/navigators/Slider_Navigator_Moons.h"

#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/world/World.h"
#include "explorer/navigators/DialGeometry.h"
#include "explorer/navigators/UiPoints.h"

namespace starlume {

void Slider_Navigator_Moons::Start() {
    color_inactive = sl::Color(1, 1, 1, 0.3f);
    if (!sliderHead) sliderHead = sl::Ref<sl::RectTransform>(gameObject()->rectTransform());
}

void Slider_Navigator_Moons::Update() {
    if (isPointerDown && HasRaycasterAbove(gameObject())) Set();
}

void Slider_Navigator_Moons::ShowChosen(int chosenSymbol) {
    symbolIndex = chosenSymbol;
    for (std::size_t i = 0; i < imgs_symbols.size(); ++i) {
        sl::Image* symbol = imgs_symbols[i].get();
        if (!symbol) continue;
        const bool chosen = static_cast<int>(i) == chosenSymbol;
        symbol->color = chosen ? sl::Color::White() : color_inactive;
        if (chosen)
            if (sl::Image* shown = img_curPlanetSymbol.get()) shown->sprite = symbol->sprite;
    }
}

void Slider_Navigator_Moons::Set() {
    const sl::Transform* parent = transform()->parent();
    const sl::RectTransform* frame = parent ? parent->AsRect() : nullptr;
    if (!frame) return;
    const float a = dial::TurnFraction(LocalPointIn(*frame, sl::World::Get().input().mousePosition()));
    if (dial::OnArc(a)) index = dial::Band(a);
    if (dial::OnArc(a) && index >= kFirstBand && index <= kLastBand) {
        PlaceOnArc(a, sliderHead.get());
        PlaceOnArc(dial::BandMiddle(index), img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr);
        ShowChosen(index - kFirstBand);
        onHover.Raise(symbolIndex);
    }
    if (index != prevIndex) UiAudioManager::Play(5);
    prevIndex = index;
}

void Slider_Navigator_Moons::Set(float angle, int chosenSymbol) {
    PlaceOnArc(angle, sliderHead.get());
    PlaceOnArc(dial::BandMiddle(dial::Band(angle)),
               img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr);
    ShowChosen(chosenSymbol);
}

void Slider_Navigator_Moons::OnEndDrag(const sl::PointerEventData&) {
    sl::RectTransform* snapped = img_sliderHead ? img_sliderHead->gameObject()->rectTransform() : nullptr;
    if (sl::RectTransform* head = sliderHead.get(); head && snapped) {
        head->SetAnchoredPosition(snapped->anchoredPosition());
        head->SetLocalRotation(snapped->localRotation());
    }
    onChoose.Raise(symbolIndex);
}

void Slider_Navigator_Moons::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isPointerDown, img_sliderHead, img_curPlanetSymbol, imgs_symbols, sliderHead, index, prevIndex,
              symbolIndex, color_inactive);
}

} // namespace starlume
