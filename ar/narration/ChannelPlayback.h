#pragma once
// Playing a channel from where it stands: a paused channel resumes, a stopped one starts at its
// current position (which is 0 after a stop or a natural end).
#include "engine/audio/AudioSource.h"

namespace starlume {

inline void PlayFromPosition(sl::AudioSource& source) {
    if (source.isPaused()) {
        source.UnPause();
        return;
    }
    if (source.isPlaying()) return;
    const double at = source.time();
    source.Play();
    source.SetTime(at);
}

} // namespace starlume
