#pragma once
// Mixes the world's playing sounds into interleaved stereo float samples. The main thread hands
// over what should sound (Sync, once a frame); the audio thread pulls samples (Mix). Each voice
// keeps its own read position between syncs, so playback is continuous, and is moved to the
// source's position only when the two drift apart (a seek, a restart, a pause).
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sl {
class AudioSource;
}

namespace starlume::frontend {

struct VoiceRequest {
    const void* key = nullptr; // the source, and which of its sounds (main clip or one-shot)
    int slot = 0;
    sl::AudioClipPtr clip;
    double position = 0; // seconds into the clip
    float volume = 1;
    bool loop = false;
};

class Mixer {
public:
    static constexpr int kChannels = 2;
    // Seconds of drift between a voice and its source before the voice jumps to the source.
    static constexpr double kResyncSeconds = 0.15;

    explicit Mixer(int outputRate = 48000) : rate_(outputRate) {}
    int rate() const { return rate_; }

    // Replaces the set of voices (main thread). Requests without samples are ignored.
    void Sync(const std::vector<VoiceRequest>& requests);
    // Adds `frames` stereo frames into `out` (audio thread); `out` is overwritten, not accumulated.
    void Mix(float* out, int frames);
    std::size_t voiceCount() const;

    // What should sound now: every enabled, playing, unmuted source's clip and its one-shots.
    static void Gather(const std::vector<sl::AudioSource*>& sources, std::vector<VoiceRequest>& out);

private:
    struct Voice {
        VoiceRequest request;
        double cursor = 0; // seconds
        bool finished = false;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Voice> next_;
    int rate_;
};

} // namespace starlume::frontend
