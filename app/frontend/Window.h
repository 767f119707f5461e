#pragma once
// The application window: SDL2 with an OpenGL 3.3 core context (through libepoxy).
#include <memory>
#include <string>

struct SDL_Window;

namespace starlume::frontend {

// At most this many drawing threads for Mesa's software renderer (LP_NUM_THREADS), unless the
// environment sets its own.
inline constexpr unsigned kSoftwareRendererThreads = 2;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false; // tests and benchmarks draw without showing the window
    std::string title = "Starlume";
};

class Window {
public:
    // Nothing, with `error` filled, when no display or no OpenGL 3.3 context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // Asks for a new size; true once the drawable area has it.
    bool Resize(int width, int height);
    void Swap();
    // Turns vsync on or off; false when the driver refuses.
    bool SetVsync(bool on);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace starlume::frontend
