#include "audio/UniversalBGM.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/services/Settings.h"

namespace starlume {
namespace {
sl::Ref<UniversalBGM>& TheInstance() { return sl::WorldLocal<UniversalBGM, sl::Ref<UniversalBGM>>(); }
} // namespace

UniversalBGM* UniversalBGM::instance() { return TheInstance().get(); }

void UniversalBGM::Awake() { TheInstance() = sl::Ref<UniversalBGM>(this); }

void UniversalBGM::OnDestroy() {
    sliderChanges_.clear();
    if (TheInstance().get() == this) TheInstance().reset();
}

void UniversalBGM::Restore(std::string_view key, float fallback, float& volume, sl::AudioSource* source,
                           sl::Slider* slider) {
    volume = sl::Settings::Shared().GetFloat(key, fallback);
    if (source) source->volume = volume;
    if (slider) slider->SetNormalizedValue(volume);
}

void UniversalBGM::Start() {
    Restore(kKeyBGM, kDefaultBGM, volumeBGM, audioSourceBGM.get(), volumeSliderBGM.get());
    Restore(kKeyVO, kDefaultVO, volumeVO, audioSourceVO.get(), volumeSliderVO.get());
    Restore(kKeyAmbient, kDefaultAmbient, volumeAmbient, audioSourceAmbient.get(), volumeSliderAmbient.get());
    // Bound after restoring, so that start-up writes nothing back.
    if (auto* s = volumeSliderBGM.get())
        sliderChanges_.push_back(s->onValueChanged.Connect([this](float) { AdjustVolumeBGM(); }));
    if (auto* s = volumeSliderVO.get())
        sliderChanges_.push_back(s->onValueChanged.Connect([this](float) { AdjustVolumeVO(); }));
    if (auto* s = volumeSliderAmbient.get())
        sliderChanges_.push_back(s->onValueChanged.Connect([this](float) { AdjustVolumeAmbient(); }));
}

void UniversalBGM::Adjust(std::string_view key, float& volume, sl::AudioSource* source, sl::Slider* slider) {
    if (!slider) return;
    volume = slider->value();
    if (source) source->volume = volume;
    auto& settings = sl::Settings::Shared();
    settings.SetFloat(key, volume);
    settings.Save();
}

void UniversalBGM::AdjustVolumeBGM() { Adjust(kKeyBGM, volumeBGM, audioSourceBGM.get(), volumeSliderBGM.get()); }
void UniversalBGM::AdjustVolumeVO() { Adjust(kKeyVO, volumeVO, audioSourceVO.get(), volumeSliderVO.get()); }
void UniversalBGM::AdjustVolumeAmbient() {
    Adjust(kKeyAmbient, volumeAmbient, audioSourceAmbient.get(), volumeSliderAmbient.get());
}

void UniversalBGM::StopVO() {
    if (auto* vo = audioSourceVO.get()) {
        vo->Stop();
        vo->SetTime(0);
    }
}

void UniversalBGM::HideAudioSource(bool nBool) {
    if (auto* vo = audioSourceVO.get()) vo->gameObject()->SetActive(nBool);
}

void UniversalBGM::Inspect(sl::Inspector& in) {
    SL_FIELDS(in, volumeSliderBGM, volumeSliderVO, volumeSliderAmbient, audioSourceBGM, audioSourceVO,
              audioSourceAmbient, volumeBGM, volumeVO, volumeAmbient);
}

} // namespace starlume
