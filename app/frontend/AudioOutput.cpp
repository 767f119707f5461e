#include "app/frontend/AudioOutput.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSource.h"
#include "engine/services/Log.h"

namespace starlume::frontend {

AudioOutput::AudioOutput() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sl::log::Warn("no sound: the audio system did not start ({})", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_.rate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = &AudioOutput::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        sl::log::Warn("no sound: no audio device could be opened ({})", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void AudioOutput::ShutdownAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    out->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}

void AudioOutput::Update() {
    if (!device_) return;
    Mixer::Gather(sl::AudioSource::All(), requests_);
    mixer_.Sync(requests_);
}

} // namespace starlume::frontend
