#include "ar/narration/VoiceOverManager.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "audio/UniversalBGM.h"
#include "engine/core/Fields.h"
#include "engine/services/ServiceContext.h"

namespace starlume {

namespace {
sl::Ref<VoiceOverManager>& TheInstance() { return sl::WorldLocal<VoiceOverManager, sl::Ref<VoiceOverManager>>(); }

template <typename T> T At(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}
} // namespace

VoiceOverManager* VoiceOverManager::instance() { return TheInstance().get(); }

void VoiceOverManager::Awake() { TheInstance() = this; }

void VoiceOverManager::OnDestroy() {
    if (TheInstance().get() == this) TheInstance() = nullptr;
}

void VoiceOverManager::Start() {
    if (auto* bgm = UniversalBGM::instance(); bgm && bgm->audioSourceAmbient) ambientSource = bgm->audioSourceAmbient;
}

void VoiceOverManager::ChangeAudio(int planetIndex) {
    if (planetIndex == currentIndex) {
        PlayPause();
    } else if (audioSource) {
        audioSource->Stop();
        audioSource->clip = At(planetVOs, planetIndex);
        audioSource->Play();
        const double length = audioSource->clip ? audioSource->clip->length : 0;
        clipTime = static_cast<float>(length - audioSource->time());
        RestartHighlight(planetIndex);
    }
    currentIndex = planetIndex;
}

void VoiceOverManager::PlayPause() {
    if (!audioSource) return;
    if (audioSource->isPlaying()) {
        audioSource->Stop();
        if (auto* manager = PlanetsARManager::Instance()) manager->HighlightAllOrbitPlanet();
        StopRoutine("IEHighlight");
    } else {
        audioSource->Play();
        const double length = audioSource->clip ? audioSource->clip->length : 0;
        clipTime = static_cast<float>(length - audioSource->time());
        RestartHighlight(currentIndex);
    }
}

void VoiceOverManager::RestartHighlight(int planetIndex) {
    StopRoutine("IEHighlight");
    StartRoutine("IEHighlight", IEHighlight(planetIndex));
}

sl::Routine VoiceOverManager::IEHighlight(int planetIndex) {
    if (auto* manager = PlanetsARManager::Instance()) manager->HighlightOrbitPlanet(planetIndex);
    co_await sl::WaitSeconds(clipTime);
}

int VoiceOverManager::SinglePlanetInView() const {
    auto* monitor = GlobalARManager::instance();
    if (!monitor) return -1;
    int found = -1, count = 0;
    for (const auto& marker : monitor->planetActiveTrackables) {
        if (!marker) continue;
        ++count;
        found = marker->indexNum;
    }
    return count == 1 ? found : -1;
}

void VoiceOverManager::FixedUpdate() {
    auto* monitor = GlobalARManager::instance();
    if (monitor && monitor->currentSceneState == GlobalARManager::SceneState::VR) return;
    if (!ambientSource) return;
    const int single = SinglePlanetInView();
    if (single >= 0) {
        auto clip = At(planetAmbients, single);
        if (ambientSource->clip != clip) {
            ambientSource->Stop();
            ambientSource->clip = clip;
        }
        if (!ambientSource->isPlaying()) ambientSource->Play();
        currentIndex = single;
    } else if (currentIndex != kNoPlanet) {
        ambientSource->Stop();
        currentIndex = kNoPlanet;
    }
}

void VoiceOverManager::ChangeBGMVolume(float volumeVal) {
    if (bgmSource) bgmSource->volume = volumeVal;
}

void VoiceOverManager::ChangeVOVolume(float volumeVal) { OnRefreshVOVolume.Raise(volumeVal); }

void VoiceOverManager::ChangeAmbientVolume(float volumeVal) {
    ambientVolume = volumeVal;
    if (ambientSource && SinglePlanetInView() >= 0) ambientSource->volume = volumeVal;
}

void VoiceOverManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    std::vector<std::string> vos, ambients;
    for (auto& c : planetVOs) vos.push_back(c ? c->name : "");
    for (auto& c : planetAmbients) ambients.push_back(c ? c->name : "");
    in.Value("planetVOs", vos);
    in.Value("planetAmbients", ambients);
    SL_FIELDS(in, audioSource, bgmSource, ambientSource, currentIndex, clipTime, ambientVolume);
}

} // namespace starlume
