#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace sl {

struct Time;

class TweenManager {
public:
    // A new tween of `duration` on `target` (the key that Kill finds it by). With an owner the
    // tween dies silently when the owner is destroyed.
    TweenPtr Create(const void* target, Object* owner, float duration);

    void Update(const Time& time);
    // Kills every tween of a target; with complete, each jumps to its end first.
    int KillTarget(const void* target, bool complete = false);
    int CompleteTarget(const void* target) { return KillTarget(target, true); }
    void KillAll();
    int CountActive() const;
    int CountOf(const void* target) const;

private:
    std::vector<TweenPtr> tweens_;
    bool updating_ = false;
};

} // namespace sl
