#include "app/frontend/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

// Allocations that system libraries keep for the life of the process (the D-Bus connection
// SDL opens, the GL driver's state) are not leaks of ours; sanitized builds would report them.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libX11."
           "so\n";
}

namespace starlume::frontend {
namespace {

// SDL falls back to drawing off screen when it finds no display; a window nobody can see is only
// wanted when asked for by name (SDL_VIDEODRIVER=offscreen, as tests and benchmarks do).
bool OnlyAnInvisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return invisible && !(asked && *asked);
}

// Mesa's software renderer starts a drawing thread per core; for a window of this size a few
// threads draw a frame about as fast, and a machine's other cores stay free. A value the user set
// is kept.
void LimitSoftwareRendererThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned threads = std::clamp(cores / 2, 1u, kSoftwareRendererThreads);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    LimitSoftwareRendererThreads(); // read when the driver is loaded, below
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display is available (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (OnlyAnInvisibleDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display is available (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
        return nullptr;
    }
    // Holds the GL driver loaded for the rest of the process: drivers keep a few allocations for
    // their lifetime, and a driver unloaded at window close leaves them unattributable.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverLoaded;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 context could be created (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
bool Window::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // The window system answers with events; a few rounds of them settle the new size.
    for (int round = 0; round < 50; ++round) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        DrawableSize(w, h);
        if (w == width && h == height) return true;
        SDL_Delay(2);
    }
    return false;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }
bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

} // namespace starlume::frontend
