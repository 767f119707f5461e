#pragma once
// What the {"screenshot": FILE} and {"screen": [w, h]} steps ask of a window: save the next
// rendered frame, take another size. The front end
// lists one in its world's services while it runs; a headless world has none, and the step only
// notes that.
#include <string>

namespace starlume {

class ScriptRunner;

class WindowCapture {
public:
    virtual ~WindowCapture() = default;
    // Saves the next frame to `path`, stepping the runner as far as that takes; the error, or
    // empty when the file was written.
    virtual std::string SaveNextFrame(const std::string& path, ScriptRunner& runner) = 0;
    // Makes the window's drawable area `width` by `height` pixels; false when it cannot.
    virtual bool Resize(int width, int height) = 0;
};

} // namespace starlume
