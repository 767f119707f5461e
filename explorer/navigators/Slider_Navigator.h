#pragma once
// The paged band picker of the probes explorer: ten bands on the quarter dial, the two end bands
// turn the page (three pages), the eight between pick a probe. While pressed, a free head follows
// the pointer and a snapped head sits in the middle of its band, ticking on each band change;
// when the drag ends the free head snaps and the band is acted on. The pick goes to whoever
// listens to onPick (the probes scene's controller), with the probe's index in its list.
#include <vector>

#include "explorer/navigators/BandPicker.h"

namespace starlume {

class Slider_Navigator : public BandPicker {
    SL_COMPONENT(Slider_Navigator, BandPicker)
public:
    static constexpr int kPages = 3;
    static constexpr int kProbesPerPage = 8;

    int pageNumber = 0;
    sl::Ref<sl::Image> img_fill; // a wedge turned in 9-degree steps
    std::vector<sl::Ref<sl::GameObject>> imgs_page;
    int probeCount = 0; // picks past the list are ignored
    sl::Event<int> onPick;

    void Set() override;
    void Evaluate();

    void OnEndDrag(const sl::PointerEventData&) override;
    void Inspect(sl::Inspector& in) override;

private:
    void ShowPage(int page, int band);
    void TurnWedge(int band);
};

} // namespace starlume
