#include "ar/narration/AudioSlider.h"

#include "ar/narration/VoiceOverManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace starlume {

void AudioSlider::OnChangeSliderValue() {
    if (!slider) return;
    const float v = slider->value();
    if (sliderHandle) {
        sl::Vector3 euler = sliderHandle->localEulerAngles();
        euler.z = -90.f * v;
        sliderHandle->SetLocalEulerAngles(euler);
    }
    if (sliderGradient) sliderGradient->fillAmount = 0.25f + 0.25f * v;
    if (voManager) voManager->ChangeVOVolume(v);
}

void AudioSlider::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, slider, sliderHandle, sliderGradient, voManager);
}

void VoSliderScript::OnValChange() {
    if (slider) OnChangeVolumeVal.Raise(slider->value());
}

void VoSliderScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, slider);
}

} // namespace starlume
