#pragma once
// One running value animation: it drives one property of one target over a duration with an
// easing, after an optional delay, for a number of loops. Killing a tween freezes the property
// where it is; completing it jumps to the end value.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace sl {

class Object;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    // Reads the start value; called when the tween begins (after its delay).
    std::function<void()> onBegin;
    // Applies a progress value: the eased fraction for ordinary tweens, the linear one for
    // tweens with their own curve (punches).
    std::function<void(float)> apply;

    Tween* SetEase(Ease e) {
        ease_ = e;
        return this;
    }
    Tween* SetDelay(float seconds) {
        delay_ = seconds;
        return this;
    }
    // -1 loops forever.
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops == 0 ? 1 : loops;
        loopType_ = type;
        return this;
    }
    Tween* OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return this;
    }
    Tween* OnUpdate(std::function<void()> fn) {
        onUpdate_ = std::move(fn);
        return this;
    }
    // Runs on unscaled (real) time rather than the world's scaled time.
    Tween* SetUpdate(bool independentUpdate) {
        unscaled_ = independentUpdate;
        return this;
    }
    Tween* SetId(std::string id) {
        id_ = std::move(id);
        return this;
    }
    Tween* SetOwnCurve(bool own) {
        ownCurve_ = own;
        return this;
    }

    void Kill(bool complete = false);
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    const std::string& id() const { return id_; }
    const void* target() const { return target_; }

private:
    friend class TweenManager;
    void Step(float dt);
    void ApplyAt(double t);
    void Finish();

    const void* target_ = nullptr;
    std::weak_ptr<Object> owner_;
    bool hasOwner_ = false;
    std::string id_;
    float duration_ = 0;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    double elapsed_ = 0;
    bool begun_ = false;
    bool paused_ = false;
    bool unscaled_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool ownCurve_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace sl
