#include "engine/input/Input.h"

#include <cctype>

#include "engine/core/Time.h"

namespace sl {

std::string NormalizeKeyName(std::string_view name) {
    std::string s(name);
    if (s.size() == 1) return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))));
    if (s.rfind("Alpha", 0) == 0 && s.size() == 6 && std::isdigit(static_cast<unsigned char>(s[5]))) return s.substr(5);
    if (s == "UpArrow") return "Up";
    if (s == "DownArrow") return "Down";
    if (s == "LeftArrow") return "Left";
    if (s == "RightArrow") return "Right";
    if (s == "Enter" || s == "KeypadEnter") return "Return";
    if (s == "Esc" || s == "escape") return "Escape";
    if (s == "Back") return "Escape"; // the device back key
    return s;
}

void Input::QueuePointer(Vector2 p, bool down) { pointerQueue_.push_back({p, down ? 1 : 2}); }
void Input::QueuePointerMove(Vector2 p) { pointerQueue_.push_back({p, 0}); }
void Input::QueueKey(std::string_view name, bool down) { keyQueue_.push_back({NormalizeKeyName(name), down}); }
void Input::QueueText(std::string_view utf8) { textQueue_ += utf8; }
void Input::QueueScroll(float delta) { scrollQueue_ += delta; }
void Input::QueuePinch(float ratio) {
    if (ratio > 0) pinchQueue_ *= ratio;
}

void Input::BeginFrame(const Time&) {
    Vector2 before = pointer_;
    bool wasHeld = pointerHeld_;
    pointerPressed_ = pointerReleased_ = false;
    for (const auto& e : pointerQueue_) {
        pointer_ = e.position;
        if (e.kind == 1 && !pointerHeld_) {
            pointerHeld_ = true;
            pointerPressed_ = true;
        } else if (e.kind == 2 && pointerHeld_) {
            pointerHeld_ = false;
            pointerReleased_ = true;
        }
    }
    pointerQueue_.clear();
    pointerDelta_ = pointer_ - before;

    keysDown_.clear();
    keysUp_.clear();
    for (auto& k : keyQueue_) {
        if (k.down) {
            if (!keysHeld_.count(k.name)) keysDown_.insert(k.name);
            keysHeld_.insert(k.name);
        } else if (keysHeld_.erase(k.name)) {
            keysUp_.insert(k.name);
        }
    }
    keyQueue_.clear();

    text_.swap(textQueue_);
    textQueue_.clear();
    scroll_ = scrollQueue_;
    scrollQueue_ = 0;
    pinch_ = pinchQueue_;
    pinchQueue_ = 1;

    touches_.clear();
    if (pointerHeld_ || pointerReleased_) {
        Touch t;
        t.position = pointer_;
        t.deltaPosition = pointerDelta_;
        if (pointerPressed_ && !wasHeld) t.phase = pointerReleased_ ? TouchPhase::Ended : TouchPhase::Began;
        else if (pointerReleased_) t.phase = TouchPhase::Ended;
        else t.phase = (pointerDelta_.x != 0 || pointerDelta_.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

void Input::EndFrame() {}

bool Input::GetKeyDown(std::string_view name) const { return keysDown_.count(NormalizeKeyName(name)) > 0; }
bool Input::GetKey(std::string_view name) const { return keysHeld_.count(NormalizeKeyName(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) const { return keysUp_.count(NormalizeKeyName(name)) > 0; }

} // namespace sl
