#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Object.h"

namespace sl {

void Tween::ApplyAt(double t) {
    // t runs over the whole tween, loops included, in seconds after the delay.
    double d = duration_;
    float local;
    if (d <= 0) {
        local = 1;
    } else {
        double loopIndex = std::floor(t / d);
        local = static_cast<float>((t - loopIndex * d) / d);
        if (loopType_ == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) local = 1 - local;
    }
    if (apply) apply(ownCurve_ ? local : Evaluate(ease_, local));
}

void Tween::Finish() {
    float end = 1;
    if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) end = 0;
    if (!begun_) {
        begun_ = true;
        if (onBegin) onBegin();
    }
    if (apply) apply(ownCurve_ ? end : Evaluate(ease_, end));
    killed_ = true;
    completed_ = true;
    if (onUpdate_) onUpdate_();
    if (onComplete_) {
        auto fn = std::move(onComplete_);
        fn();
    }
}

void Tween::Step(float dt) {
    if (killed_ || paused_) return;
    if (hasOwner_) {
        auto o = owner_.lock();
        if (!o || o->IsDestroyed()) {
            killed_ = true;
            return;
        }
    }
    elapsed_ += dt;
    if (elapsed_ + 1e-9 < delay_) return;
    if (!begun_) {
        begun_ = true;
        if (onBegin) onBegin();
    }
    double t = elapsed_ - delay_;
    if (loops_ > 0 && t + 1e-9 >= static_cast<double>(duration_) * loops_) {
        Finish();
        return;
    }
    ApplyAt(t);
    if (onUpdate_) onUpdate_();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Finish();
    killed_ = true;
}

void Tween::Complete() {
    if (killed_) return;
    Finish();
}

} // namespace sl
