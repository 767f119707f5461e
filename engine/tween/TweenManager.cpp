#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace sl {

TweenPtr TweenManager::Create(const void* target, Object* owner, float duration) {
    auto t = std::make_shared<Tween>();
    t->target_ = target;
    t->duration_ = std::max(0.f, duration);
    if (owner) {
        t->owner_ = owner->SharedFromThisObject();
        t->hasOwner_ = true;
    }
    tweens_.push_back(t);
    return t;
}

void TweenManager::Update(const Time& time) {
    updating_ = true;
    // Tweens created by callbacks during this pass start on the next one.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (!t.killed_) t.Step(t.unscaled_ ? time.unscaledDeltaTime : time.deltaTime);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_; });
}

int TweenManager::KillTarget(const void* target, bool complete) {
    int n = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& t = tweens_[i];
        if (t->target_ == target && !t->killed_) {
            t->Kill(complete);
            ++n;
        }
    }
    if (n > 0 && !updating_) std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_; });
    return n;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->killed_ = true;
    if (!updating_) tweens_.clear();
}

int TweenManager::CountActive() const {
    int n = 0;
    for (auto& t : tweens_) n += t->killed_ ? 0 : 1;
    return n;
}

int TweenManager::CountOf(const void* target) const {
    int n = 0;
    for (auto& t : tweens_) n += (!t->killed_ && t->target_ == target) ? 1 : 0;
    return n;
}

} // namespace sl
