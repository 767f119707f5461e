#include "app/frontend/FramePacer.h"

#include <thread>

namespace starlume::frontend {

FramePacer::Clock::duration FramePacer::NextWait(Clock::time_point now, int fps, bool vsync) {
    if (fps <= 0 || vsync) {
        due_ = now;
        started_ = true;
        return Clock::duration::zero();
    }
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (!started_ || now - due_ > period * 2) due_ = now; // first frame, or fallen behind
    started_ = true;
    due_ += period;
    return due_ > now ? due_ - now : Clock::duration::zero();
}

float FramePacer::Wait(int fps, bool vsync) {
    auto wait = NextWait(Clock::now(), fps, vsync);
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    auto now = Clock::now();
    float dt = last_ == Clock::time_point{} ? 0.f : std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt;
}

} // namespace starlume::frontend
