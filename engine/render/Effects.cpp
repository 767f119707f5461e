#include "engine/render/Effects.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceContext.h"

namespace sl {

void Light::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, type, color, intensity, range);
}

void ParticleSystem::Inspect(Inspector& in) {
    SL_FIELDS(in, startColor, startSize, emissionRate, loop);
    in.Value("isPlaying", std::as_const(playing_));
}

void LensFlare::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, brightness, color);
}

void Animator::SetTrigger(std::string_view name) {
    firedTriggers.emplace_back(name);
    auto it = transitions.find(name);
    if (it != transitions.end()) Play(it->second);
}

void Animator::Play(std::string_view stateName) {
    state = std::string(stateName);
    stateTime_ = 0;
    stateEntered.Raise(state);
}

bool Animator::GetBool(std::string_view n) const {
    auto it = bools.find(n);
    return it != bools.end() && it->second;
}

void Animator::Update() { stateTime_ += Service<Time>().deltaTime * speed; }

void Animator::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, speed, state, firedTriggers);
}

void VideoPlayer::Update() {
    if (!playing_) return;
    time += Service<Time>().deltaTime;
    if (length > 0 && time >= length) {
        if (isLooping) time -= length;
        else {
            time = length;
            playing_ = false;
        }
        loopPointReached.Raise();
    }
}

void VideoPlayer::Inspect(Inspector& in) {
    SL_FIELDS(in, clip, length, isLooping, time);
    in.Value("isPlaying", std::as_const(playing_));
}

void CrossSection::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, plane, layers);
}

} // namespace sl
