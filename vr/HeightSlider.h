#pragma once
// The viewer's camera-height slider: the rig stands at the slider's value after a move, and rises
// or sinks there over a second when the slider changes.
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class HeightSlider : public sl::Behaviour {
    SL_COMPONENT(HeightSlider, sl::Behaviour)
public:
    // The latest to wake.
    static HeightSlider* Instance();

    sl::Ref<sl::Slider> slider;

    void ChangeHeight();
    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection changes_;
};

} // namespace starlume
