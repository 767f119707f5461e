#include "ar/narration/SatelliteVoiceOverManager.h"

#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"
#include "engine/world/World.h"

namespace starlume {

namespace {
// First tap arms the channel; a second one while armed mutes it and disarms.
void Tap(sl::AudioSource* source, bool& tapped, float& timer) {
    if (tapped) {
        if (source) source->volume = 0;
        tapped = false;
        timer = 0;
    } else {
        tapped = true;
    }
}

void CountDown(bool& tapped, float& timer, float dt) {
    if (!tapped) return;
    timer += dt;
    if (timer >= SatelliteVoiceOverManager::kDoubleTapSeconds) {
        tapped = false;
        timer = 0;
    }
}
} // namespace

void SatelliteVoiceOverManager::ChangeMode(const std::string& newMode) {
    mode = newMode;
    sl::AudioSource* chosen = nullptr;
    if (mode == "VO") {
        chosen = audioSource.get();
        Tap(chosen, isVoTapped, voTapTimer);
    } else if (mode == "Ambient") {
        chosen = ambientSource.get();
        Tap(chosen, isAmbientTapped, ambientTapTimer);
    } else {
        chosen = bgmSource.get();
        Tap(chosen, isBgmTapped, bgmTapTimer);
    }
    if (sliderObject && chosen) sliderObject->SetValueWithoutNotify(chosen->volume);
}

void SatelliteVoiceOverManager::ChangeAudio(int planetIndex) {
    if (planetIndex == currentIndex) {
        PlayPause();
    } else if (audioSource) {
        audioSource->Stop();
        const bool known = planetIndex >= 0 && static_cast<std::size_t>(planetIndex) < audioClips.size();
        audioSource->clip = known ? audioClips[static_cast<std::size_t>(planetIndex)] : nullptr;
        audioSource->Play();
        clipTime = static_cast<float>((audioSource->clip ? audioSource->clip->length : 0) - audioSource->time());
    }
    currentIndex = planetIndex;
}

void SatelliteVoiceOverManager::PlayPause() {
    if (!audioSource) return;
    if (!audioSource->isPlaying()) {
        audioSource->Play();
    } else {
        audioSource->Stop();
        if (auto* manager = PlanetsARManager::Instance()) manager->HighlightAllOrbitPlanet();
    }
}

void SatelliteVoiceOverManager::ChangeVOVolume(float volumeVal) {
    if (mode != "VO") return;
    if (audioSource) audioSource->volume = volumeVal;
    for (auto& source : trackerVOs)
        if (source) source->volume = volumeVal;
}

void SatelliteVoiceOverManager::FixedUpdate() {
    const float dt = static_cast<float>(sl::World::Get().time.fixedDeltaTime);
    CountDown(isVoTapped, voTapTimer, dt);
    CountDown(isBgmTapped, bgmTapTimer, dt);
    CountDown(isAmbientTapped, ambientTapTimer, dt);
    if (audioSource && audioSource->isPlaying() && audioSource->clip && audioSource->clip->length > 0 && scrubberSlider)
        scrubberSlider->SetValueWithoutNotify(static_cast<float>(audioSource->time() / audioSource->clip->length));
}

void SatelliteVoiceOverManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, audioSource, bgmSource, ambientSource, trackerVOs, currentIndex, sliderObject, mode, clipTime,
              scrubberSlider, voTapTimer, bgmTapTimer, ambientTapTimer, isVoTapped, isBgmTapped, isAmbientTapped);
}

} // namespace starlume
