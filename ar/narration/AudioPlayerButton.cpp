#include "ar/narration/AudioPlayerButton.h"

#include "ar/narration/ClipLoader.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

namespace {
void SetIcons(sl::GameObject* play, sl::GameObject* pause, bool showPlay) {
    if (play) play->SetActive(showPlay);
    if (pause) pause->SetActive(!showPlay);
}
} // namespace

void AudioPlayerButton::Start() { SetIcons(playButton.get(), pauseButton.get(), true); }

void AudioPlayerButton::OnClick() {
    if (isPlaying) PauseAudioClip();
    else PlayAudioClip();
}

void AudioPlayerButton::PlayAudioClip() {
    if (!audioClip && !narrationName.empty()) audioClip = NarrationClipFor(narrationName);
    if (!audioClip) return; // a body without a clip stays silent
    if (auto* bar = TrackerAudioPlayer::instance()) bar->PlayAudio(audioClip, title, this);
    SetPlay();
}

void AudioPlayerButton::PauseAudioClip() {
    if (auto* bar = TrackerAudioPlayer::instance()) bar->Pause();
    SetPause();
}

void AudioPlayerButton::SetPlay() {
    SetIcons(playButton.get(), pauseButton.get(), false);
    isPlaying = true;
}

void AudioPlayerButton::SetPause() {
    SetIcons(playButton.get(), pauseButton.get(), true);
    isPlaying = false;
}

void AudioPlayerButton::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("audioClip", audioClip ? audioClip->name : std::string());
    SL_FIELDS(in, title, playButton, pauseButton, isPlaying, narrationName);
}

} // namespace starlume
