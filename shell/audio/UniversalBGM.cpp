#include "shell/audio/UniversalBGM.h"

#include "engine/core/GameObject.h"
#include "engine/fields/Fields.h"
#include "engine/services/Settings.h"

namespace starlume {
namespace {
sl::Ref<UniversalBGM> g_instance;
}

UniversalBGM* UniversalBGM::instance() { return g_instance.get(); }

void UniversalBGM::Awake() { g_instance = sl::Ref<UniversalBGM>(this); }

void UniversalBGM::OnDestroy() {
    for (auto* s : {volumeSliderBGM.get(), volumeSliderVO.get(), volumeSliderAmbient.get()})
        if (s) s->onValueChanged.RemoveOwner(this);
    if (g_instance.get() == this) g_instance.reset();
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
    if (auto* s = volumeSliderBGM.get()) s->onValueChanged.Add([this](float) { AdjustVolumeBGM(); }, this);
    if (auto* s = volumeSliderVO.get()) s->onValueChanged.Add([this](float) { AdjustVolumeVO(); }, this);
    if (auto* s = volumeSliderAmbient.get()) s->onValueChanged.Add([this](float) { AdjustVolumeAmbient(); }, this);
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
