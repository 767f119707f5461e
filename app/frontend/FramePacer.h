#pragma once
// Paces frames to the world's target frame rate: each frame is due one period after the last;
// a frame that falls far behind restarts the schedule instead of rushing to catch up. A target of
// 0 or less (or vsync on) does not wait.
#include <chrono>

namespace starlume::frontend {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to wait, from `now`, before the next frame; advances the schedule.
    Clock::duration NextWait(Clock::time_point now, int targetFrameRate, bool vsync);
    // Sleeps for NextWait and returns the seconds since the previous frame.
    float Wait(int targetFrameRate, bool vsync);

private:
    Clock::time_point due_{};
    Clock::time_point last_{};
    bool started_ = false;
};

} // namespace starlume::frontend
