#pragma once
// Touch gestures built on the pointer: finger down, update, up and tap events with the screen
// position and an over-UI flag (rays come from the caller's camera), and the pinch scale of a
// frame with a dampening helper.
#include "engine/core/Event.h"
#include "engine/math/Ray.h"

namespace sl {

class Camera;

struct Finger {
    int index = 0;
    Vector2 screenPosition;
    Vector2 startScreenPosition;
    Vector2 lastScreenPosition;
    Vector2 screenDelta;
    bool isOverGui = false;
    bool startedOverGui = false;
    float age = 0;
    int tapCount = 0;
    Ray GetRay(const Camera* camera) const;
};

class Gestures {
public:
    Event<const Finger&> onFingerDown;
    Event<const Finger&> onFingerUpdate;
    Event<const Finger&> onFingerUp;
    // Released quickly without moving far; tapCount counts repeated taps (2 for a double tap).
    Event<const Finger&> onFingerTap;
    // Two-finger pinch of this frame: current distance over previous (above 1 spreads apart).
    Event<float> onPinch;

    float tapThreshold = 0.25f; // seconds
    float swipeThreshold = 20; // pixels a tap may move
    float multiTapInterval = 0.5f; // seconds between taps that count together
    // Whether a screen point is over the UI (the world asks its event system); never, when unset.
    std::function<bool(Vector2)> isOverUi;

    void Update();
    bool OverUi(Vector2 p) const;
    bool fingerDown() const { return down_; }
    const Finger& finger() const { return finger_; }
    // 1 when nobody pinched this frame.
    float pinchScale() const { return pinchScale_; }

    // Moves current toward target with framerate-independent dampening.
    static float Dampen(float current, float target, float dampening, float deltaTime);

private:
    Finger finger_;
    bool down_ = false;
    float pinchScale_ = 1;
    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_;
    int tapCount_ = 0;
};

} // namespace sl
