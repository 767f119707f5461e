#pragma once
// The sound device: SDL2 audio pulling from the mixer. Without a device (no sound card, or
// SDL_AUDIODRIVER=dummy) the application is silent and says so once in the log.
#include <vector>

#include "app/frontend/Mixer.h"

namespace starlume::frontend {

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open() const { return device_ != 0; }
    // Hands the world's playing sources to the mixer; call once a frame.
    void Update();
    Mixer& mixer() { return mixer_; }
    // Stops the audio system, so that the next output starts afresh (with the driver then chosen).
    static void ShutdownAudio();

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    Mixer mixer_;
    unsigned device_ = 0;
    std::vector<VoiceRequest> requests_;
};

} // namespace starlume::frontend
