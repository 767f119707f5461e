#pragma once
// The desktop front end of a world: a window that shows the world's scenes and UI, feeds its
// input, plays its sounds and saves screenshots. No SDL or OpenGL type appears here, so the
// application includes this header freely.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frontend/Pixels.h"
#include "app/frontend/Window.h"

namespace sl {
class World;
}

namespace starlume::frontend {

class FrontEnd {
public:
    // Nothing, with `error` saying why, when no window can be opened.
    static std::unique_ptr<FrontEnd> Open(const WindowOptions& options, std::string& error);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Makes the world draw through this front end at the rendering phase of each frame (and
    // present the frame), and sets its screen size to the window's.
    void Attach(sl::World& world);
    void Detach(sl::World& world);

    // Moves pending window events into the world's input; false once the window is closed.
    bool PumpEvents(sl::World& world);
    // Draws the world's scenes and UI into the back buffer and hands its sounds to the mixer.
    void Render(sl::World& world);
    // Shows the drawn frame (the back buffer is undefined afterwards).
    void Present();
    // Waits until the GPU has finished what was drawn (for timing).
    void Finish();

    // What Render drew, rows from the top (read before Present).
    Pixels Capture() const;
    bool SaveScreenshot(const std::filesystem::path& path, std::string& error) const;
    // Saves the next frame the attached world renders; the result is reported by the callback.
    void RequestScreenshot(std::filesystem::path path);
    bool screenshotPending() const;
    const std::string& lastScreenshotError() const;

    // Leaves out frames that would look exactly as the last one drawn (the window keeps showing
    // it), as long as nothing animates by itself, no input just arrived and less than a second
    // passed; the sounds go on. Off unless asked for.
    void SkipUnchangedFrames(bool on);
    std::uint64_t skippedFrames() const;
    static constexpr double kInputSettleSeconds = 0.5, kStillRedrawSeconds = 1.0;
    // Mono: the viewer modes' stereo cameras draw one view over the whole window.
    void SetMono(bool mono);
    // Bends the two eyes against a viewer's lenses (an offscreen pass; the interface stays flat).
    void SetLensCorrection(bool on);
    bool SetVsync(bool on);
    void DrawableSize(int& width, int& height) const;
    Window& window();
    bool audioOpen() const;

private:
    bool FrameNeedsDrawing(sl::World& world);
    struct Impl;
    explicit FrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace starlume::frontend
