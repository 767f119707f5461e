#include "ar/narration/TrackerAudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ar/PlanetsARManager.h"
#include "ar/narration/AudioPlayerButton.h"
#include "ar/narration/ChannelPlayback.h"
#include "ar/narration/VoiceOverManager.h"
#include "audio/UniversalBGM.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"

namespace starlume {

namespace {
sl::Ref<TrackerAudioPlayer>& TheInstance() { return sl::WorldLocal<TrackerAudioPlayer, sl::Ref<TrackerAudioPlayer>>(); }

void HighlightAllOrbitPlanets() {
    if (auto* manager = PlanetsARManager::Instance()) manager->HighlightAllOrbitPlanet();
}
} // namespace

TrackerAudioPlayer* TrackerAudioPlayer::instance() { return TheInstance().get(); }

void TrackerAudioPlayer::OnEnable() {
    TheInstance() = this;
    sl::Vector3 p = transform()->localPosition();
    p.y = kHiddenY;
    transform()->SetLocalPosition(p);
}

void TrackerAudioPlayer::Start() {
    initScale = transform()->localScale();
    if (auto* vo = VoiceOverManager::instance())
        volumeChanges_ = vo->OnRefreshVOVolume.Connect([this](float v) { OnChangeVolume(v); });
    if (auto* bgm = UniversalBGM::instance(); bgm && bgm->audioSourceVO) audioSource = bgm->audioSourceVO;
    // Settles the bar hidden once the layout has run; a narration started meanwhile keeps it up.
    Invoke("ResetPosition", 1.0, [this] {
        if (audioSource && audioSource->isPlaying()) return;
        sl::Vector3 p = transform()->localPosition();
        p.y = kHiddenY;
        transform()->SetLocalPosition(p);
    });
}

void TrackerAudioPlayer::OnDestroy() {
    volumeChanges_.Disconnect();
    if (TheInstance().get() == this) TheInstance() = nullptr;
}

double TrackerAudioPlayer::ClipLength() const {
    return audioSource && audioSource->clip ? audioSource->clip->length : 0;
}

// Only the previous slide is stopped: the punch of a newly loaded clip plays on while the bar
// slides up (killing every tween of the bar here would cancel the punch at once).
void TrackerAudioPlayer::SlideTo(float y) {
    if (slide_) slide_->Kill();
    slide_ = sl::tween::LocalMoveY(transform(), y, kSlideSeconds);
}

void TrackerAudioPlayer::ShowPlayIcon(bool play) {
    if (playButton) playButton->SetActive(play);
    if (pauseButton) pauseButton->SetActive(!play);
}

void TrackerAudioPlayer::PauseCurrentButton() {
    if (currentButton) currentButton->SetPause();
}

void TrackerAudioPlayer::PlayAudio(sl::AudioClipPtr newAudioClip, const std::string& newTitle, AudioPlayerButton* apb) {
    if (!audioSource || !newAudioClip) return;
    sl::AudioSource& channel = *audioSource;
    const bool hadClip = channel.clip != nullptr;
    if (hadClip && channel.clip == newAudioClip) {
        Play();
        return;
    }
    if (hadClip) channel.SetTime(0);
    sl::tween::Kill(transform());
    transform()->SetLocalScale(initScale);
    sl::tween::PunchScale(transform(), {0.7f, 0.7f, 0.7f}, 0.2f, 1, 1);
    if (audioTitleText) audioTitleText->text = newTitle;
    if (hadClip) channel.Stop();

    channel.clip = std::move(newAudioClip);
    if (currentButton && currentButton.get() != apb) currentButton->SetPause();
    currentButton = apb;
    Play();
}

void TrackerAudioPlayer::Play() {
    if (!audioSource) return;
    PlayFromPosition(*audioSource);
    ShowPlayIcon(false);
    isStatusChanged = true;
    SlideTo(kShownY);
}

void TrackerAudioPlayer::Pause() {
    if (audioSource) audioSource->Pause();
    ShowPlayIcon(true);
    isStatusChanged = true;
    PauseCurrentButton();
}

void TrackerAudioPlayer::Stop() {
    SlideTo(kHiddenY);
    if (audioSource) audioSource->Stop();
    ShowPlayIcon(true);
    PauseCurrentButton();
    if (audioSource) audioSource->SetTime(0);
    HighlightAllOrbitPlanets();
}

void TrackerAudioPlayer::Kill() {
    SlideTo(kHiddenY);
    if (audioSource) audioSource->Stop();
    ShowPlayIcon(true);
    currentButton = nullptr;
}

void TrackerAudioPlayer::PlayPause() {
    if (!audioSource) return;
    if (audioSource->isPlaying()) audioSource->Pause();
    else PlayFromPosition(*audioSource);
}

void TrackerAudioPlayer::AssignAudioClip(sl::AudioClipPtr ac) {
    if (audioSource) audioSource->clip = std::move(ac);
}

void TrackerAudioPlayer::OnChangeVolume(float val) {
    if (audioSource) audioSource->volume = val;
}

void TrackerAudioPlayer::FixedUpdate() {
    if (!isStatusChanged || !audioSource) return;
    sl::AudioSource& channel = *audioSource;
    const double length = ClipLength();
    if (channel.isPlaying()) {
        const double remaining = length - channel.time();
        if (audioLenghtText) audioLenghtText->text = std::to_string(static_cast<long>(std::lround(remaining))) + " sec";
        if (scrubberSlider && length > 0)
            scrubberSlider->SetValueWithoutNotify(static_cast<float>(channel.time() / length));
        playTime = static_cast<float>(remaining);
        return;
    }
    // A paused channel waits. A channel that is neither playing nor paused has ended (or was
    // stopped from elsewhere), even when the last step saw more than 0.1 s left.
    if (playTime >= 0.1f && channel.isPaused()) return;
    if (scrubberSlider) scrubberSlider->SetValueWithoutNotify(0);
    channel.SetTime(0);
    channel.Stop();
    SlideTo(kHiddenY);
    if (audioLenghtText) audioLenghtText->text = "  ";
    ShowPlayIcon(true);
    isStatusChanged = false;
    PauseCurrentButton();
    HighlightAllOrbitPlanets();
}

void TrackerAudioPlayer::OnDragging() {
    isDragging = true;
    if (audioSource) audioSource->Pause();
}

void TrackerAudioPlayer::OnScrubberMove() {
    if (!isDragging || !scrubberSlider) return;
    const double length = ClipLength();
    if (length <= 0) return;
    const double at = std::clamp(scrubberSlider->value() * length, 0.0, std::max(0.0, length - 0.5));
    audioSource->SetTime(at);
}

void TrackerAudioPlayer::OffDragging() {
    if (!audioSource) return;
    const double length = ClipLength();
    const double at = audioSource->time();
    if (length <= at + 0.2 || at == 0) return;
    isDragging = false;
    PlayFromPosition(*audioSource);
    isStatusChanged = true;
}

void TrackerAudioPlayer::OnClickSlider() {
    if (!scrubberSlider || !audioSource) return;
    audioSource->SetTime(scrubberSlider->value() * ClipLength());
}

void TrackerAudioPlayer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isDragging, audioTitleText, audioLenghtText, playTime, audioSource, scrubberSlider, playButton,
              pauseButton, isStatusChanged, initScale, currentButton);
    in.Value("audioPlaying", audioSource && audioSource->isPlaying());
    in.Value("audioTime", audioSource ? audioSource->time() : 0.0);
    in.Value("clip", audioSource && audioSource->clip ? audioSource->clip->name : std::string());
}

} // namespace starlume
