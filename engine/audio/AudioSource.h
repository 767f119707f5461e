#pragma once
// A sound source: one clip played, paused, resumed and stopped, plus one-shots on top. The
// playback position advances with the world's unscaled time every frame, so tests are exact; the
// front end mixes the real samples of every playing source at its volume.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace sl {

class AudioSource : public Behaviour {
    SL_COMPONENT(AudioSource, Behaviour)
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    void SetTime(double t);

    struct OneShot {
        AudioClipPtr clip;
        float volumeScale = 1;
        double time = 0;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void Inspect(Inspector& in) override;

    // Every enabled source of the world, for the mixer.
    static const std::vector<AudioSource*>& All();
    void OnEnable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace sl
