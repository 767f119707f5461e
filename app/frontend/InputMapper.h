#pragma once
// Turns window events into the engine's input: the left mouse button is the primary touch and
// pointer; a drag with Ctrl held, and the wheel, are two synthetic fingers that spread or close
// about the pointer (the wheel scrolls the scroll view under the pointer instead, where there is
// one; its fingers rest until the mouse moves or a button goes down); keys reach the engine by its
// key names, with Escape as the device back key;
// a drag with the right button turns the head (the device's attitude, which the viewer modes
// follow); typed text goes to the focused field; a resize updates the world's screen size. Positions are
// converted to the engine's screen pixels (from the bottom-left, in drawable pixels).
#include <string>

#include "engine/math/Vector.h"

union SDL_Event;

namespace sl {
class World;
}

namespace starlume::frontend {

// The engine's name of an SDL key code, or empty for keys the engine does not name.
std::string EngineKeyName(int sdlKeycode);

class InputMapper {
public:
    // Window size in points and drawable size in pixels (they differ on high-density screens).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Returns false for a quit request.
    bool Handle(const SDL_Event& event, sl::World& world);

    // Pinch ratio per wheel notch and per pixel of Ctrl+drag.
    static constexpr float kWheelPinch = 0.9f;
    static constexpr float kDragPinchPerPixel = 0.01f;
    // How far apart the two synthetic fingers go down, in pixels, and their touch ids.
    static constexpr float kFingerSpread = 200;
    static constexpr int kDragFingers = 1, kWheelFingers = 3; // each the first of two ids
    // Degrees the head turns per pixel of a right-button drag.
    static constexpr float kHeadDegreesPerPixel = 0.25f;

private:
    // Two fingers about `centre`, `spread` apart, down or lifted.
    static void PlaceFingers(sl::World& world, int firstId, sl::Vector2 centre, float spread, bool held);
    void LiftWheelFingers(sl::World& world);
    sl::Vector2 ToScreen(int x, int y) const;
    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    bool pinchDrag_ = false; // a Ctrl+drag pinch is under way
    sl::Vector2 dragCentre_;
    float dragSpread_ = kFingerSpread;
    bool wheelFingersDown_ = false;
    sl::Vector2 wheelCentre_;
    float wheelSpread_ = kFingerSpread;
    bool swallowRelease_ = false; // the press went to an open drop-down list
    bool headDrag_ = false; // the right button is held: motion turns the head
    sl::Vector2 lastPointer_;
};

} // namespace starlume::frontend
