#include "app/frontend/SyntheticEvents.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <SDL2/SDL.h>

#include "app/frontend/InputMapper.h"
#include "app/frontend/Window.h"

namespace starlume::frontend {
namespace {

Uint32 IdOf(const Window& window) { return SDL_GetWindowID(window.handle()); }

} // namespace

void PushMouseButton(const Window& window, int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = IdOf(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushMouseMotion(const Window& window, int x, int y, int dx, int dy, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = IdOf(window);
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void PushMouseWheel(const Window& window, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = IdOf(window);
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

bool PushKey(const Window& window, std::string_view engineName, bool down) {
    // Search the key codes the input mapper names.
    SDL_Keycode found = SDLK_UNKNOWN;
    for (int scancode = SDL_SCANCODE_A; scancode < SDL_NUM_SCANCODES && found == SDLK_UNKNOWN; ++scancode) {
        SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
        if (key != SDLK_UNKNOWN && EngineKeyName(key) == engineName) found = key;
    }
    if (found == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = IdOf(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = found;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(found);
    SDL_PushEvent(&e);
    return true;
}

void PushText(const Window& window, std::string_view utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = IdOf(window);
    std::size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
    std::memcpy(e.text.text, utf8.data(), n);
    SDL_PushEvent(&e);
}

void ResizeWindow(Window& window, int width, int height) {
    SDL_SetWindowSize(window.handle(), width, height);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = IdOf(window);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = width;
    e.window.data2 = height;
    SDL_PushEvent(&e);
}

void SetCtrlHeld(bool held) {
    SDL_Keymod mod = SDL_GetModState();
    SDL_SetModState(static_cast<SDL_Keymod>(held ? (mod | KMOD_LCTRL) : (mod & ~KMOD_CTRL)));
}

} // namespace starlume::frontend
