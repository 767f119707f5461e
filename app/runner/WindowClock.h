#pragma once
// What the {"realtime": S} step asks of a window: to wait for its next frame at its own pace (the
// wall clock, at most its frame cap), as a window run without a script does. The front end lists
// one in its world's services while it runs; a headless world has none, and the step then runs
// its frames as the "seconds" step does.
namespace starlume {

class WindowClock {
public:
    virtual ~WindowClock() = default;
    // Waits until the next frame is due; the seconds since the previous one.
    virtual float WaitForNextFrame() = 0;
};

} // namespace starlume
