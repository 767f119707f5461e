#pragma once
// Touch gestures: finger down, update, up and tap events of the pointer with the screen position
// and an over-UI flag (rays come from the caller's camera); every touch as a finger with its id;
// the pinch scale of a frame, the spread change of a set of fingers, and a dampening helper.
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Ray.h"

namespace sl {

class Camera;

struct Finger {
    int index = 0; // the touch's id: 0 for the pointer
    Vector2 screenPosition;
    Vector2 startScreenPosition;
    Vector2 lastScreenPosition;
    Vector2 screenDelta;
    bool isOverGui = false;
    bool startedOverGui = false;
    float age = 0;
    int tapCount = 0;
    bool up = false; // lifted this frame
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

    // Every touch of this frame as a finger, by id (lifted ones in the frame they go up).
    const std::vector<Finger>& fingers() const { return fingers_; }
    // The fingers still down into `out` (cleared first), leaving out those that started over the
    // UI when asked; none at all unless there are exactly `requiredCount` of them (0: any number).
    void GetFingers(bool ignoreStartedOverGui, int requiredCount, std::vector<const Finger*>& out) const;
    // How the fingers' spread about their centre changed this frame: current over last (above 1
    // spreads apart); 1 with fewer than two fingers. The ratio is its inverse.
    static float PinchScale(std::span<const Finger* const> fingers);
    static float PinchRatio(std::span<const Finger* const> fingers) { return 1.f / PinchScale(fingers); }

    // Moves current toward target with framerate-independent dampening.
    static float Dampen(float current, float target, float dampening, float deltaTime);

private:
    void UpdateFingers(float dt);

    Finger finger_;
    std::vector<Finger> fingers_, previousFingers_;
    bool down_ = false;
    float pinchScale_ = 1;
    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_;
    int tapCount_ = 0;
};

} // namespace sl
