/*
 * Feeds SDL events, one at a time, into the world's input queue. Handle is the way in: it converts
 * positions through ToScreen, whose scale SetSizes has to set first, and queues touches, pointer
 * moves, keys or text. Flags set on a press decide where the motion and release that follow it go.
 * The wheel has no release of its own, so its two fingers stay down until a later left press or
 * mouse motion lifts them.
 */
#include "app/frontend/InputMapper.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "app/frontend/DropdownList.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"

namespace starlume::frontend {
namespace {

// Scrolls the scroll view under the pointer; true when there was one.
bool ScrollViewUnder(sl::Vector2 p, float notches, sl::World& world) {
    // The hit may be a child of the scroll view, so the walk climbs the parents. A scroll view
    // that is disabled or has no content is passed over, and one further out may answer.
    for (sl::GameObject* go = world.eventSystem().RaycastUI(p); go;) {
        if (auto* scroll = go->GetComponent<sl::ScrollRect>();
            scroll && scroll->isActiveAndEnabled() && scroll->content.get()) {
            sl::Vector2 n = scroll->normalizedPosition();
            float contentHeight = std::max(1.f, scroll->content->size().y);
            // The position runs from 0 to 1 over the content, so a taller content moves less per
            // notch: sensitivity 20, one notch and a height of 400 give 0.05. The floor of 1 on
            // the height avoids a division by zero.
            float step = scroll->scrollSensitivity * notches / contentHeight;
            if (scroll->vertical) n.y = std::clamp(n.y + step, 0.f, 1.f);
            else if (scroll->horizontal) n.x = std::clamp(n.x - step, 0.f, 1.f);
            scroll->SetNormalizedPosition(n);
            return true;
        }
        sl::Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

} // namespace

std::string EngineKeyName(int key) {
    // SDL's codes for letters and digits are their ASCII values, so the cast keeps them: SDLK_a is
    // 97 and gives "a".
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return std::string(1, static_cast<char>(key));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    switch (key) {
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_SPACE: return "Space";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_TAB: return "Tab";
    case SDLK_DELETE: return "Delete";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_RCTRL: return "RightControl";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LALT: return "LeftAlt";
    case SDLK_RALT: return "RightAlt";
    case SDLK_MINUS: return "Minus";
    case SDLK_EQUALS: return "Equals";
    case SDLK_PLUS: return "Plus";
    default: return {};
    }
}

// Uses firstId and the id after it, so the drag (1 and 2) and the wheel (3 and 4) do not clash. A
// centre of (500, 300) with a spread of 200 puts the fingers at x 400 and 600.
void InputMapper::PlaceFingers(sl::World& world, int firstId, sl::Vector2 centre, float spread, bool held) {
    const sl::Vector2 half{spread * 0.5f, 0};
    world.input().QueueTouch(firstId, centre - half, held);
    world.input().QueueTouch(firstId + 1, centre + half, held);
}

void InputMapper::LiftWheelFingers(sl::World& world) {
    if (!wheelFingersDown_) return;
    // Released at the last centre and spread, so that lifting adds no movement to the pinch.
    PlaceFingers(world, kWheelFingers, wheelCentre_, wheelSpread_, false);
    wheelFingersDown_ = false;
}

void InputMapper::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, since ToScreen divides by the window size.
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    drawableW_ = std::max(1, drawableWidth);
    drawableH_ = std::max(1, drawableHeight);
}

// The added half aims at the pixel's centre, and y is flipped. In an 800 x 600 window with a 1600
// x 1200 drawable, (0, 0) becomes (1, 1199).
sl::Vector2 InputMapper::ToScreen(int x, int y) const {
    float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
    float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(drawableH_) - (static_cast<float>(y) + 0.5f) * sy};
}

bool InputMapper::Handle(const SDL_Event& e, sl::World& world) {
    sl::Input& in = world.input();
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            SDL_Window* window = SDL_GetWindowFromID(e.window.windowID);
            int ww = e.window.data1, wh = e.window.data2, dw = ww, dh = wh;
            if (window) {
                SDL_GetWindowSize(window, &ww, &wh);
                SDL_GL_GetDrawableSize(window, &dw, &dh);
            }
            SetSizes(ww, wh, dw, dh);
            world.screen.width = drawableW_;
            world.screen.height = drawableH_;
        }
        return true;
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button == SDL_BUTTON_RIGHT) headDrag_ = true;
        if (e.button.button != SDL_BUTTON_LEFT) return true;
        sl::Vector2 p = ToScreen(e.button.x, e.button.y);
        lastPointer_ = p;
        // The wheel's fingers go up before the new press goes down, so that the two gestures do
        // not overlap.
        LiftWheelFingers(world);
        // Ctrl counts at the press only: pinchDrag_ then holds until the left button is released,
        // even if Ctrl goes up earlier.
        if (SDL_GetModState() & KMOD_CTRL) {
            pinchDrag_ = true;
            dragCentre_ = p;
            dragSpread_ = kFingerSpread;
            PlaceFingers(world, kDragFingers, dragCentre_, dragSpread_, true);
            return true;
        }
        // A press taken by a drop-down list is kept from the engine, and swallowRelease_ holds
        // back the moves and the release that belong to it, which would otherwise arrive without a
        // press.
        if (PressOnDropdownLists(p).consumed) {
            swallowRelease_ = true;
            return true;
        }
        in.QueuePointer(p, true);
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.button == SDL_BUTTON_RIGHT) headDrag_ = false;
        if (e.button.button != SDL_BUTTON_LEFT) return true;
        sl::Vector2 p = ToScreen(e.button.x, e.button.y);
        if (pinchDrag_) {
            pinchDrag_ = false;
            PlaceFingers(world, kDragFingers, dragCentre_, dragSpread_, false);
            return true;
        }
        if (swallowRelease_) {
            swallowRelease_ = false;
            return true;
        }
        in.QueuePointer(p, false);
        return true;
    }
    case SDL_MOUSEMOTION: {
        // Returns before the pointer steps, so a head drag moves neither the pointer nor the
        // fingers. 40 pixels to the right turn the head by 40 * 0.25 = 10 degrees.
        if (headDrag_) {
            // Dragging right turns the head right, dragging down looks down.
            sl::Device::Shared().attitude.Turn(static_cast<float>(e.motion.yrel) * kHeadDegreesPerPixel,
                                               static_cast<float>(e.motion.xrel) * kHeadDegreesPerPixel);
            return true;
        }
        sl::Vector2 p = ToScreen(e.motion.x, e.motion.y);
        LiftWheelFingers(world);
        if (pinchDrag_) {
            // Dragging up spreads the fingers (zooms in): a ratio below 1.
            float dy = p.y - lastPointer_.y;
            // Exponential, so that the spread stays positive and equal drags up and down cancel
            // out. 50 pixels up give 200 * e^0.5, about 330.
            dragSpread_ *= std::exp(dy * kDragPinchPerPixel);
            PlaceFingers(world, kDragFingers, dragCentre_, dragSpread_, true);
        } else if (!swallowRelease_) {
            in.QueuePointerMove(p);
        }
        lastPointer_ = p;
        return true;
    }
    case SDL_MOUSEWHEEL: {
        float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) return true;
        in.QueueScroll(notches);
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        const sl::Vector2 at = ToScreen(mx, my);
        if (ScrollViewUnder(at, notches, world)) return true;
        if (!wheelFingersDown_) {
            wheelFingersDown_ = true;
            wheelCentre_ = at;
            wheelSpread_ = kFingerSpread;
            // The fingers go down at the starting spread first, so that the move below makes the
            // first notch a change of distance.
            PlaceFingers(world, kWheelFingers, wheelCentre_, wheelSpread_, true);
        }
        // Each notch up spreads the fingers by 1 / kWheelPinch (a pinch ratio of kWheelPinch).
        wheelSpread_ /= std::pow(kWheelPinch, notches);
        PlaceFingers(world, kWheelFingers, wheelCentre_, wheelSpread_, true);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Repeats are dropped, so a held key queues a single press.
        if (e.key.repeat) return true;
        std::string name = EngineKeyName(e.key.keysym.sym);
        if (!name.empty()) in.QueueKey(name, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_TEXTINPUT: in.QueueText(e.text.text); return true;
    default: return true;
    }
}

} // namespace starlume::frontend
