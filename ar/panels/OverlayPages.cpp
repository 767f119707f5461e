#include "ar/panels/OverlayPages.h"

namespace starlume {

void SatelliteOverlay::SetData() {
    const SatelliteScriptableObject* r = FillPage();
    if (!r) return;
    // Appended to the authored heading of the list.
    if (instrumentsTexts) {
        std::string list;
        for (std::size_t i = 0; i < r->instruments.size(); ++i)
            list += (i ? "\n" : "") + r->instruments[i].instrumentName;
        instrumentsTexts->text += list;
    }
    instruments = r->instruments;
}

} // namespace starlume
