#pragma once
// A body's narration play control: hands its clip and title to the current narration bar and
// shows a play or pause icon for its own state.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace starlume {

class AudioPlayerButton : public sl::Behaviour {
    SL_COMPONENT(AudioPlayerButton, sl::Behaviour)
public:
    sl::AudioClipPtr audioClip;
    std::string title;
    sl::Ref<sl::GameObject> playButton, pauseButton; // either may be absent
    bool isPlaying = false;
    // When set and no clip is given, the body's narration clip is loaded by this name on the
    // first tap, so a scene with many cards does not hold every clip's samples.
    std::string narrationName;

    void OnClick();
    void PlayAudioClip();
    void PauseAudioClip();
    void SetPlay();
    void SetPause();

    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
