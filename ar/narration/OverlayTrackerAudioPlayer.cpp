#include "ar/narration/OverlayTrackerAudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ar/narration/ChannelPlayback.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace starlume {

void OverlayTrackerAudioPlayer::Awake() {
    if (!audioSource) audioSource = gameObject()->GetComponent<sl::AudioSource>();
}

void OverlayTrackerAudioPlayer::Start() { initScale = transform()->localScale(); }

double OverlayTrackerAudioPlayer::ClipLength() const {
    return audioSource && audioSource->clip ? audioSource->clip->length : 0;
}

void OverlayTrackerAudioPlayer::ShowPlayIcon(bool play) {
    if (playButton) playButton->SetActive(play);
    if (pauseButton) pauseButton->SetActive(!play);
}

void OverlayTrackerAudioPlayer::Play() {
    if (auto* bar = TrackerAudioPlayer::instance()) bar->Stop();
    if (!audioSource) return;
    PlayFromPosition(*audioSource);
    ShowPlayIcon(false);
    isStatusChanged = true;
}

void OverlayTrackerAudioPlayer::Pause() {
    if (audioSource) audioSource->Pause();
    ShowPlayIcon(true);
    isStatusChanged = true;
}

void OverlayTrackerAudioPlayer::Stop() {
    if (audioSource) audioSource->Stop();
    ShowPlayIcon(true);
    if (scrubberSlider) scrubberSlider->SetValueWithoutNotify(0);
    isStatusChanged = true;
    if (audioLenghtText) audioLenghtText->text = "  ";
}

void OverlayTrackerAudioPlayer::OnDisable() { Stop(); }

void OverlayTrackerAudioPlayer::PlayPause() {
    if (!audioSource) return;
    if (audioSource->isPlaying()) audioSource->Pause();
    else PlayFromPosition(*audioSource);
}

void OverlayTrackerAudioPlayer::AssignAudioClip(sl::AudioClipPtr ac) {
    if (audioSource) audioSource->clip = std::move(ac);
}

void OverlayTrackerAudioPlayer::OnChangeVolume(float val) {
    if (audioSource) audioSource->volume = val;
}

void OverlayTrackerAudioPlayer::HideSldier() { gameObject()->SetActive(true); }

void OverlayTrackerAudioPlayer::FixedUpdate() {
    if (!isStatusChanged || !audioSource) return;
    sl::AudioSource& source = *audioSource;
    const double length = ClipLength();
    if (source.isPlaying()) {
        const double remaining = length - source.time();
        if (audioLenghtText) audioLenghtText->text = std::to_string(static_cast<long>(std::lround(remaining))) + " sec";
        if (scrubberSlider && length > 0)
            scrubberSlider->SetValueWithoutNotify(static_cast<float>(source.time() / length));
        playTime = static_cast<float>(remaining);
        return;
    }
    if (playTime >= 0.1f && source.isPaused()) return;
    if (scrubberSlider) scrubberSlider->SetValueWithoutNotify(0);
    source.SetTime(0);
    source.Stop();
    if (audioLenghtText) audioLenghtText->text = "  ";
    ShowPlayIcon(true);
    isStatusChanged = false;
}

void OverlayTrackerAudioPlayer::OnDragging() {
    isDragging = true;
    if (audioSource) audioSource->Pause();
}

void OverlayTrackerAudioPlayer::OnScrubberMove() {
    if (!isDragging || !scrubberSlider) return;
    const double length = ClipLength();
    if (length <= 0) return;
    audioSource->SetTime(std::clamp(scrubberSlider->value() * length, 0.0, std::max(0.0, length - 0.5)));
}

void OverlayTrackerAudioPlayer::OffDragging() {
    if (!audioSource) return;
    const double length = ClipLength();
    const double at = audioSource->time();
    if (length <= at + 0.1 || at == 0) return;
    isDragging = false;
    PlayFromPosition(*audioSource);
    isStatusChanged = true;
    ShowPlayIcon(false);
}

void OverlayTrackerAudioPlayer::OnClickSlider() {
    if (!scrubberSlider || !audioSource) return;
    audioSource->SetTime(scrubberSlider->value() * ClipLength());
}

void OverlayTrackerAudioPlayer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isDragging, audioTitleText, audioLenghtText, playTime, audioSource, scrubberSlider, playButton,
              pauseButton, isStatusChanged, initScale);
    in.Value("audioPlaying", audioSource && audioSource->isPlaying());
    in.Value("audioTime", audioSource ? audioSource->time() : 0.0);
}

} // namespace starlume
