#include "app/frontend/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace starlume::frontend {

void Mixer::Gather(const std::vector<sl::AudioSource*>& sources, std::vector<VoiceRequest>& out) {
    out.clear();
    for (sl::AudioSource* s : sources) {
        if (s->mute || !s->isActiveAndEnabled()) continue;
        if (s->isPlaying() && s->clip && s->clip->Samples())
            out.push_back({s, 0, s->clip, s->time(), s->volume, s->loop});
        int slot = 1;
        for (const auto& shot : s->oneShots())
            if (shot.clip && shot.clip->Samples())
                out.push_back({s, slot++, shot.clip, shot.time, s->volume * shot.volumeScale, false});
    }
}

void Mixer::Sync(const std::vector<VoiceRequest>& requests) {
    std::lock_guard lock(mutex_);
    next_.clear();
    for (const VoiceRequest& r : requests) {
        if (!r.clip || !r.clip->samples || r.clip->samples->empty() || r.clip->channels <= 0 || r.clip->frequency <= 0)
            continue;
        Voice v{r, r.position, false};
        for (const Voice& old : voices_)
            if (old.request.key == r.key && old.request.slot == r.slot && old.request.clip == r.clip &&
                std::abs(old.cursor - r.position) < kResyncSeconds) {
                v.cursor = old.cursor;
                v.finished = old.finished;
                break;
            }
        next_.push_back(std::move(v));
    }
    voices_.swap(next_);
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.f);
    std::lock_guard lock(mutex_);
    const double step = 1.0 / rate_;
    for (Voice& v : voices_) {
        if (v.finished) continue;
        const sl::AudioClip& clip = *v.request.clip;
        const std::vector<float>& samples = *clip.samples;
        const auto clipFrames = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(clip.channels));
        const double length = static_cast<double>(clipFrames) / clip.frequency;
        const float volume = v.request.volume;
        for (int f = 0; f < frames; ++f) {
            if (v.cursor >= length) {
                if (!v.request.loop || length <= 0) {
                    v.finished = true;
                    break;
                }
                v.cursor = std::fmod(v.cursor, length);
            }
            // Linear interpolation between the clip's frames around the cursor.
            double at = v.cursor * clip.frequency;
            auto i0 = static_cast<std::int64_t>(at);
            std::int64_t i1 = i0 + 1 < clipFrames ? i0 + 1 : (v.request.loop ? 0 : i0);
            auto t = static_cast<float>(at - static_cast<double>(i0));
            auto sample = [&](std::int64_t frame, int channel) {
                int c = std::min(channel, clip.channels - 1);
                return samples[static_cast<std::size_t>(frame * clip.channels + c)];
            };
            for (int c = 0; c < kChannels; ++c) {
                float s = sample(i0, c) + (sample(i1, c) - sample(i0, c)) * t;
                out[f * kChannels + c] += s * volume;
            }
            v.cursor += step;
        }
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

} // namespace starlume::frontend
