#pragma once
// The card narration bar: slides up from the bottom of the screen while a body's narration plays
// on the shared narration channel and slides away when it stops. The bar enabled last is the
// instance that play buttons and the overlay address. It counts the remaining seconds down and
// moves its scrubber each physics step while its status is live.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class AudioPlayerButton;

class TrackerAudioPlayer : public sl::Behaviour {
    SL_COMPONENT(TrackerAudioPlayer, sl::Behaviour)
public:
    static constexpr float kHiddenY = -630;
    static constexpr float kShownY = -425;
    static constexpr float kSlideSeconds = 0.2f;

    static TrackerAudioPlayer* instance();

    bool isDragging = false;
    sl::Ref<sl::Text> audioTitleText;
    sl::Ref<sl::Text> audioLenghtText;
    float playTime = 0;
    sl::Ref<sl::AudioSource> audioSource;
    sl::Ref<sl::Slider> scrubberSlider;
    sl::Ref<sl::GameObject> playButton, pauseButton;
    bool isStatusChanged = false;
    sl::Vector3 initScale{1, 1, 1};
    sl::Ref<AudioPlayerButton> currentButton;

    void PlayAudio(sl::AudioClipPtr newAudioClip, const std::string& newTitle, AudioPlayerButton* apb);
    void Play();
    void Pause();
    void Stop();
    void Kill();
    void PlayPause();
    void AssignAudioClip(sl::AudioClipPtr ac);
    void OnChangeVolume(float val);

    // Scrubber handlers.
    void OnDragging();
    void OffDragging();
    void OnScrubberMove();
    void OnClickSlider();

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    double ClipLength() const;
    void SlideTo(float y);
    void ShowPlayIcon(bool play);
    void PauseCurrentButton();
    sl::Connection volumeChanges_;
    sl::TweenPtr slide_;
};

} // namespace starlume
