#pragma once
// What the {"screenshot": FILE} step asks of a window: save the next rendered frame. The front end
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
};

} // namespace starlume
