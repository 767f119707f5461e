#pragma once
// A quarter-circle dial in a screen corner. Continuous: the knob slides along the arc and the
// radial fill shows the value (the owner reads the fill back in its drag handler and redraws the
// dial from its slider with Set(normalizedValue)). Tagged "Navigator": the knob snaps to the
// band of the Sun or of a planet, and the drag's end asks the camera controller to fly there.
// Tagged "ZoomSlider": the value runs backwards (near at the top of the arc).
//
// The dial follows only the finger that began on it: each frame while pressed, a touch that
// begins over the dial (the dial is among the UI objects under it) is remembered by its id.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

class CamController;

class QuarterRadialSlider : public sl::Behaviour,
                            public sl::IPointerDownHandler,
                            public sl::IPointerUpHandler,
                            public sl::IDragHandler,
                            public sl::IEndDragHandler {
    SL_COMPONENT(QuarterRadialSlider, sl::Behaviour)
public:
    bool activeTouch = false;
    int touchId = 0;
    sl::Ref<CamController> cc;
    sl::Ref<sl::Image> img_fill;
    sl::Ref<sl::Image> img_navBtn;
    sl::Ref<sl::Image> img_objectSymbol;
    std::vector<sl::Ref<sl::Image>> img_symbols; // 0 the Sun, 1-8 the planets
    int symbolIndex = 0;
    sl::Ref<sl::RectTransform> recTrans;
    bool isPointerDown = false;
    // The owner's drag handler (it reads the fill amount back).
    sl::Event<> onDrag;

    bool IsNavigator() const;
    bool IsZoomDial() const;

    void Set();
    void Apply(float angle);
    void Set(float normalizedValue);
    void SetIndex(int index);

    void OnPointerDown(const sl::PointerEventData&) override { isPointerDown = true; }
    void OnPointerUp(const sl::PointerEventData&) override {
        isPointerDown = false;
        activeTouch = false;
    }
    void OnDrag(const sl::PointerEventData&) override;
    void OnEndDrag(const sl::PointerEventData&) override;

    void Awake() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    std::vector<sl::GameObject*> hits_; // reused by each touch's UI ray cast
};

} // namespace starlume
