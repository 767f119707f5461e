/*
 * Turns the dial's bands into page changes and probe picks. Set only tracks the band during a
 * drag; the choice is made once, in Evaluate, when the drag ends.
 */
#include "explorer/navigators/Slider_Navigator.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "explorer/navigators/DialGeometry.h"

namespace starlume {

void Slider_Navigator::TurnWedge(int band) {
    if (sl::Image* wedge = img_fill.get())
        wedge->transform()->SetLocalEulerAngles({0, 0, -9.f * static_cast<float>(band)});
}

void Slider_Navigator::Set() {
    if (const std::optional<float> a = PointerOnArc()) {
        // The very top of the arc, 0.25, is band 10 and is counted with the last band.
        index = std::min(dial::Band(*a), 9);
        PlaceHeads(*a, index);
        TurnWedge(index);
    }
    TickOnBandChange();
}

void Slider_Navigator::OnEndDrag(const sl::PointerEventData&) {
    SnapFreeHead();
    Evaluate();
}

// Places both heads, the wedge and index together, so the next drag starts from the band shown.
void Slider_Navigator::ShowPage(int page, int band) {
    pageNumber = page;
    for (std::size_t i = 0; i < imgs_page.size(); ++i)
        if (sl::GameObject* indicator = imgs_page[i].get()) indicator->SetActive(static_cast<int>(i) == page);
    PlaceHeads(dial::BandMiddle(band), band);
    TurnWedge(band);
    index = band;
}

void Slider_Navigator::Evaluate() {
    if (index >= 9) {
        // Paging forward lands on band 0 and paging back on band 9, next to the page just left.
        // The outer ends of the first and last page do nothing.
        if (pageNumber < kPages - 1) ShowPage(pageNumber + 1, 0);
        return;
    }
    if (index <= 0) {
        if (pageNumber > 0) ShowPage(pageNumber - 1, 9);
        return;
    }
    // Bands 1 to 8 hold the probes: band 3 on page 2 gives 3 + 16 - 1 = 18.
    const int probe = index + kProbesPerPage * pageNumber - 1;
    if (probe < probeCount) onPick.Raise(probe);
}

void Slider_Navigator::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, pageNumber, img_fill, imgs_page, probeCount);
}

} // namespace starlume
