#pragma once
// The orbit-mode narration volume dial: turns its handle, fills its gradient and passes the
// value to the orbit-mode narration.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class VoiceOverManager;

class AudioSlider : public sl::Behaviour {
    SL_COMPONENT(AudioSlider, sl::Behaviour)
public:
    sl::Ref<sl::Slider> slider;
    sl::Ref<sl::Transform> sliderHandle;
    sl::Ref<sl::Image> sliderGradient;
    sl::Ref<VoiceOverManager> voManager;

    void OnChangeSliderValue();
    void Inspect(sl::Inspector& in) override;
};

// A narration volume slider that announces its value.
class VoSliderScript : public sl::Behaviour {
    SL_COMPONENT(VoSliderScript, sl::Behaviour)
public:
    sl::Ref<sl::Slider> slider;
    sl::Event<float> OnChangeVolumeVal;

    void OnValChange();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
