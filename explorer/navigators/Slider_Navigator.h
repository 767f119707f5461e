#pragma once
// The paged band picker of the probes explorer: ten bands on the quarter dial, the two end bands
// turn the page (three pages), the eight between pick a probe. While pressed, a free head follows
// the pointer and a snapped head sits in the middle of its band, ticking on each band change;
// when the drag ends the free head snaps and the band is acted on. The pick goes to whoever
// listens to onPick (the probes scene's controller), with the probe's index in its list.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

class Slider_Navigator : public sl::Behaviour,
                         public sl::IPointerDownHandler,
                         public sl::IPointerUpHandler,
                         public sl::IDragHandler,
                         public sl::IEndDragHandler {
    SL_COMPONENT(Slider_Navigator, sl::Behaviour)
public:
    static constexpr int kPages = 3;
    static constexpr int kProbesPerPage = 8;

    int pageNumber = 0;
    bool isPointerDown = false;
    sl::Ref<sl::Image> img_fill; // a wedge turned in 9-degree steps
    sl::Ref<sl::Image> img_sliderHead; // the snapped head
    std::vector<sl::Ref<sl::GameObject>> imgs_page;
    sl::Ref<sl::RectTransform> sliderHead; // the free head: this component's rectangle
    int index = 0;
    int prevIndex = 0;
    int probeCount = 0; // picks past the list are ignored
    sl::Event<int> onPick;

    void Set();
    void Evaluate();

    void OnPointerDown(const sl::PointerEventData&) override { isPointerDown = true; }
    void OnPointerUp(const sl::PointerEventData&) override { isPointerDown = false; }
    void OnDrag(const sl::PointerEventData&) override {}
    void OnEndDrag(const sl::PointerEventData&) override;
    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    void ShowPage(int page, int band);
    void TurnWedge(int band);
};

} // namespace starlume
