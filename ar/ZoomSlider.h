#pragma once
// The zoom slider of the orbit-mode solar system: in orbit mode its value v scales the system to
// v x 0.35 + 0.05 (0.05 to 0.4), and the pinch zoom follows it. Its buttons set 1, 0 and the
// default 0.371.
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace sl {
class GameObject;
}

namespace starlume {

class ZoomSlider : public sl::Behaviour {
    SL_COMPONENT(ZoomSlider, sl::Behaviour)
public:
    static constexpr float kDefaultValue = 0.371f;

    // The latest to wake.
    static ZoomSlider* Instance();

    sl::Ref<sl::Slider> slider;
    sl::Ref<sl::GameObject> zoomTarget;

    void OnChangeSliderValue();
    void OnMaxZoom() { SetSlider(1); }
    void OnMinZoom() { SetSlider(0); }
    void OnClickDefault() { SetSlider(kDefaultValue); }

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void SetSlider(float value);
    void ResizeObject();
    sl::Connection changes_;
};

} // namespace starlume
