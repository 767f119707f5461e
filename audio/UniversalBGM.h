#pragma once
// The three long-lived sound channels of the menu scene: background music, narration and ambient.
// Their volumes come from the settings store at start-up and every slider change is stored at once.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class UniversalBGM : public sl::Behaviour {
    SL_COMPONENT(UniversalBGM, sl::Behaviour)
public:
    static constexpr std::string_view kKeyBGM = "volumeBGM";
    static constexpr std::string_view kKeyVO = "volumeVO";
    static constexpr std::string_view kKeyAmbient = "volumeAmbient";
    static constexpr float kDefaultBGM = 0.3f;
    static constexpr float kDefaultVO = 0.6f;
    static constexpr float kDefaultAmbient = 0.2f;

    // The latest instance to wake.
    static UniversalBGM* instance();

    sl::Ref<sl::Slider> volumeSliderBGM, volumeSliderVO, volumeSliderAmbient;
    sl::Ref<sl::AudioSource> audioSourceBGM, audioSourceVO, audioSourceAmbient;
    float volumeBGM = kDefaultBGM;
    float volumeVO = kDefaultVO;
    float volumeAmbient = kDefaultAmbient;

    // The sliders' change handlers.
    void AdjustVolumeBGM();
    void AdjustVolumeVO();
    void AdjustVolumeAmbient();
    // Stops the narration channel and rewinds it.
    void StopVO();
    // Activates or deactivates the object that carries the channels.
    void HideAudioSource(bool nBool);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    std::vector<sl::Connection> sliderChanges_;
    void Restore(std::string_view key, float fallback, float& volume, sl::AudioSource* source, sl::Slider* slider);
    void Adjust(std::string_view key, float& volume, sl::AudioSource* source, sl::Slider* slider);
};

} // namespace starlume
