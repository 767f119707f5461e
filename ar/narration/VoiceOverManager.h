#pragma once
// Orbit-mode narration: plays one planet's narration at a time while the session manager
// highlights that planet, and keeps the looping ambient sound of the single planet in view.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace starlume {

class VoiceOverManager : public sl::Behaviour {
    SL_COMPONENT(VoiceOverManager, sl::Behaviour)
public:
    // No single planet card is in view.
    static constexpr int kNoPlanet = 99;

    static VoiceOverManager* instance();

    std::vector<sl::AudioClipPtr> planetVOs;
    std::vector<sl::AudioClipPtr> planetAmbients;
    sl::Ref<sl::AudioSource> audioSource;
    sl::Ref<sl::AudioSource> bgmSource;
    sl::Ref<sl::AudioSource> ambientSource;
    int currentIndex = 10;
    float clipTime = 0;
    float ambientVolume = 0;
    // The new narration volume; the card narration bar applies it.
    sl::Event<float> OnRefreshVOVolume;

    void ChangeAudio(int planetIndex);
    void PlayPause();
    void ChangeBGMVolume(float volumeVal);
    void ChangeVOVolume(float volumeVal);
    void ChangeAmbientVolume(float volumeVal);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IEHighlight(int planetIndex);
    void RestartHighlight(int planetIndex);
    int SinglePlanetInView() const; // its indexNum, or -1
};

} // namespace starlume
