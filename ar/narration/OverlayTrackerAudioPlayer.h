#pragma once
// The narration player embedded in the full-screen info overlay. It plays on its own audio
// source, never moves, and stops the card narration bar when it starts.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class OverlayTrackerAudioPlayer : public sl::Behaviour {
    SL_COMPONENT(OverlayTrackerAudioPlayer, sl::Behaviour)
public:
    bool isDragging = false;
    sl::Ref<sl::Text> audioTitleText;
    sl::Ref<sl::Text> audioLenghtText;
    float playTime = 0;
    sl::Ref<sl::AudioSource> audioSource;
    sl::Ref<sl::Slider> scrubberSlider;
    sl::Ref<sl::GameObject> playButton, pauseButton;
    bool isStatusChanged = false;
    sl::Vector3 initScale{1, 1, 1};

    void Play();
    void Pause();
    void Stop();
    void PlayPause();
    void AssignAudioClip(sl::AudioClipPtr ac);
    void OnChangeVolume(float val);
    void HideSldier();

    void OnDragging();
    void OffDragging();
    void OnScrubberMove();
    void OnClickSlider();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void Inspect(sl::Inspector& in) override;

private:
    double ClipLength() const;
    void ShowPlayIcon(bool play);
};

// Marks the overlay's play control; it has no behaviour.
class OverlayAudioPlayerButton : public sl::Behaviour {
    SL_COMPONENT(OverlayAudioPlayerButton, sl::Behaviour)
};

} // namespace starlume
