#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceContext.h"

namespace sl {

AudioClipLibrary& AudioClipLibrary::Instance() { return SharedService<AudioClipLibrary>(); }

void AudioClipLibrary::Add(AudioClipPtr clip) {
    if (clip) clips_[clip->name] = std::move(clip);
}

AudioClipPtr AudioClipLibrary::Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() ? it->second : nullptr;
}

namespace {
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
} // namespace

const std::vector<AudioSource*>& AudioSource::All() { return Sources(); }

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() { Sources().push_back(this); }

void AudioSource::OnDisable() {
    std::erase(Sources(), this);
    // As engines do, a disabled source stops.
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    if (paused_) {
        paused_ = false;
        playing_ = true;
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::SetTime(double t) {
    double len = clip ? clip->length : 0;
    time_ = std::clamp(t, 0.0, len);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (oneShot) oneShots_.push_back({std::move(oneShot), volumeScale, 0});
}

void AudioSource::Update() {
    double dt = Service<Time>().unscaledDeltaTime * pitch;
    if (playing_ && clip) {
        time_ += dt;
        if (time_ >= clip->length) {
            if (loop && clip->length > 0) {
                while (time_ >= clip->length) time_ -= clip->length;
            } else {
                time_ = 0;
                playing_ = false;
            }
        }
    }
    for (auto& s : oneShots_) s.time += dt;
    std::erase_if(oneShots_, [](const OneShot& s) { return !s.clip || s.time >= s.clip->length; });
}

void AudioSource::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    in.Value("clip", clip ? clip->name : std::string());
    SL_FIELDS(in, volume, loop, playOnAwake, mute);
    in.Value("isPlaying", std::as_const(playing_));
    in.Property("time", time_, [this](double t) { SetTime(t); });
    in.Value("oneShots", static_cast<int>(oneShots_.size()));
}

} // namespace sl
