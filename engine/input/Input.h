#pragma once
// Per-frame input state: pointer (the mouse is the primary touch), further touches with ids, keys,
// typed text, wheel and injected pinches. The front end, tests and scripts queue events; they apply
// at the start of a frame, so a frame sees a consistent state.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"

namespace sl {

struct Time;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Key names: letters and digits as lower-case single characters ("a", "1"), otherwise the
// engine's names ("Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Left", "Right",
// "Up", "Down", "LeftControl", "LeftShift", "F1"...). "Alpha1" and "UpArrow" style names are
// accepted too.
std::string NormalizeKeyName(std::string_view name);

class Input {
public:
    void QueuePointer(Vector2 screenPosition, bool down);
    void QueuePointerMove(Vector2 screenPosition);
    void QueueKey(std::string_view name, bool down);
    void QueueText(std::string_view utf8);
    void QueueScroll(float delta);
    // A two-finger pinch this frame: ratio of the previous finger distance to the current one
    // (below 1 spreads, above 1 pinches in).
    void QueuePinch(float ratio);
    // A touch besides the pointer (which is touch 0), by its id (1 and up): held puts the finger
    // down at `position` or moves it there; not held lifts it there. The window's two synthetic
    // fingers, scripts and tests use it.
    void QueueTouch(int fingerId, Vector2 position, bool held);

    void BeginFrame(const Time& time);
    void EndFrame();

    bool GetKeyDown(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }

    bool GetMouseButtonDown(int button) const { return button == 0 && pointerPressed_; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerReleased_; }
    Vector2 mousePosition() const { return pointer_; }
    Vector2 mouseDelta() const { return pointerDelta_; }
    float mouseScrollDelta() const { return scroll_; }

    // The pointer as touch 0 while held, and in the frame it is released; then the other touches
    // by id, each also in the frame it is lifted. A touch put down this frame moved from where it
    // went down (its deltaPosition).
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Text typed this frame (UTF-8).
    const std::string& inputString() const { return text_; }
    // The pinch of this frame as previous spread over current spread: the injected pinches times
    // the spread change of the touches held (two or more); 1 when nobody pinched.
    float pinchRatio() const { return pinch_; }

private:
    struct PointerEvent {
        Vector2 position;
        int kind; // 0 move, 1 down, 2 up
    };
    struct KeyEvent {
        std::string name;
        bool down;
    };
    struct TouchEvent {
        int fingerId;
        Vector2 position;
        bool held;
    };
    // A touch other than the pointer: where it was at the end of the last frame (or went down this
    // frame) and where it is now.
    struct HeldTouch {
        int fingerId = 0;
        Vector2 previous, position;
        bool held = false, began = false, ended = false;
    };
    void ApplyTouchEvents();
    static float SpreadRatio(const std::vector<Touch>& touches);
    std::vector<PointerEvent> pointerQueue_;
    std::vector<KeyEvent> keyQueue_;
    std::vector<TouchEvent> touchQueue_;
    std::vector<HeldTouch> heldTouches_; // by id
    std::string textQueue_;
    float scrollQueue_ = 0;
    float pinchQueue_ = 1;

    Vector2 pointer_;
    Vector2 pointerDelta_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
    std::vector<Touch> touches_;
    std::string text_;
    float scroll_ = 0;
    float pinch_ = 1;
};

} // namespace sl
