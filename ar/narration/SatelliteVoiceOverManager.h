#pragma once
// Narration of the probe scenes, with per-channel volume control: a double tap (two taps within
// 0.5 s) on a channel's button mutes that channel; a single tap arms it and shows its volume.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class SatelliteVoiceOverManager : public sl::Behaviour {
    SL_COMPONENT(SatelliteVoiceOverManager, sl::Behaviour)
public:
    static constexpr float kDoubleTapSeconds = 0.5f;

    std::vector<sl::AudioClipPtr> audioClips;
    sl::Ref<sl::AudioSource> audioSource, bgmSource, ambientSource;
    std::vector<sl::Ref<sl::AudioSource>> trackerVOs;
    int currentIndex = 10;
    sl::Ref<sl::Slider> sliderObject;
    std::string mode = "VO";
    float clipTime = 0;
    sl::Ref<sl::Slider> scrubberSlider;
    float voTapTimer = 0, bgmTapTimer = 0, ambientTapTimer = 0;
    bool isVoTapped = false, isBgmTapped = false, isAmbientTapped = false;

    void ChangeMode(const std::string& newMode);
    void ChangeAudio(int planetIndex);
    void PlayPause();
    void ChangeVOVolume(float volumeVal);

    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
