/*
 * Maps the dial's middle bands to planet symbols and reports the one lit. Dragging goes through
 * Set(), which raises onHover on every frame spent in a valid band, while Set(angle, symbol) only
 * redraws.
 */
#include "explorer/navigators/Slider_Navigator_Moons.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "explorer/navigators/DialGeometry.h"

namespace starlume {

void Slider_Navigator_Moons::Start() {
    BandPicker::Start();
    color_inactive = sl::Color(1, 1, 1, 0.3f);
}

// A symbol number outside the list dims them all and leaves the large symbol unchanged.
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
    const std::optional<float> a = PointerOnArc();
    // index follows the pointer into the outer bands too, so those still tick, but the heads and
    // symbolIndex stay at the last valid planet.
    if (a) index = dial::Band(*a);
    if (a && index >= kFirstBand && index <= kLastBand) {
        PlaceHeads(*a, index);
        ShowChosen(index - kFirstBand);
        onHover.Raise(symbolIndex);
    }
    TickOnBandChange();
}

// Raises no event and leaves index alone, so a caller can show its own choice without being called
// back.
void Slider_Navigator_Moons::Set(float angle, int chosenSymbol) {
    PlaceHeads(angle, dial::Band(angle));
    ShowChosen(chosenSymbol);
}

void Slider_Navigator_Moons::OnEndDrag(const sl::PointerEventData&) {
    SnapFreeHead();
    // Sends symbolIndex, not index, so a drag that ends outside the planet bands still names the
    // last planet lit.
    onChoose.Raise(symbolIndex);
}

void Slider_Navigator_Moons::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, img_curPlanetSymbol, imgs_symbols, symbolIndex, color_inactive);
}

} // namespace starlume
