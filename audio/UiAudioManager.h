#pragma once
// Short interface sounds by index, played once each and overlapping. Indices the application uses:
// 0 a card's body appears, 2 and 3 orbit-mode events, 4 the info overlay fills, 5 a dial steps,
// 6 a planet's intro, 7 the info overlay closes or a tab is clicked.
#include <vector>

#include "engine/audio/AudioSource.h"

namespace starlume {

class UiAudioManager : public sl::Behaviour {
    SL_COMPONENT(UiAudioManager, sl::Behaviour)
public:
    static UiAudioManager* instance();
    // Plays effect `audioIndex` on the current manager, if there is one.
    static void Play(int audioIndex);

    sl::Ref<sl::AudioSource> audioSource;
    std::vector<sl::AudioClipPtr> audioClips;

    void PlayEffect(int audioIndex);
    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

// Forwards to the manager, so that controls in any scene can play effects.
class UiAudioManagerProxy : public sl::Behaviour {
    SL_COMPONENT(UiAudioManagerProxy, sl::Behaviour)
public:
    void PlayEffect(int audioIndex) { UiAudioManager::Play(audioIndex); }
};

} // namespace starlume
