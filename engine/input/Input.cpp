#include "engine/input/Input.h"

#include <algorithm>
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
void Input::QueueTouch(int fingerId, Vector2 position, bool held) {
    if (fingerId > 0) touchQueue_.push_back({fingerId, position, held});
}

void Input::ApplyTouchEvents() {
    std::erase_if(heldTouches_, [](const HeldTouch& t) { return t.ended; });
    for (HeldTouch& t : heldTouches_) {
        t.previous = t.position;
        t.began = false;
    }
    for (const TouchEvent& e : touchQueue_) {
        auto it = std::lower_bound(heldTouches_.begin(), heldTouches_.end(), e.fingerId,
                                   [](const HeldTouch& t, int id) { return t.fingerId < id; });
        if (it == heldTouches_.end() || it->fingerId != e.fingerId) {
            if (!e.held) continue; // lifting a finger that is not down
            it = heldTouches_.insert(it, HeldTouch{e.fingerId, e.position, e.position});
        }
        HeldTouch& t = *it;
        if (e.held && (!t.held || t.ended)) {
            // Down (again): a finger lifted and put down within one frame starts over.
            t.held = t.began = true;
            t.ended = false;
            t.previous = e.position;
        } else if (!e.held) {
            t.held = false;
            t.ended = true;
        }
        t.position = e.position;
    }
    touchQueue_.clear();
    for (const HeldTouch& t : heldTouches_) {
        Touch touch;
        touch.fingerId = t.fingerId;
        touch.position = t.position;
        touch.deltaPosition = t.position - t.previous;
        if (t.ended) touch.phase = TouchPhase::Ended;
        else if (t.began) touch.phase = TouchPhase::Began;
        else touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        touches_.push_back(touch);
    }
}

float Input::SpreadRatio(const std::vector<Touch>& touches) {
    Vector2 centre, previousCentre;
    int count = 0;
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        centre += t.position;
        previousCentre += t.position - t.deltaPosition;
        ++count;
    }
    if (count < 2) return 1;
    centre = centre / static_cast<float>(count);
    previousCentre = previousCentre / static_cast<float>(count);
    float spread = 0, previousSpread = 0;
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        spread += Vector2::Distance(t.position, centre);
        previousSpread += Vector2::Distance(t.position - t.deltaPosition, previousCentre);
    }
    return spread > 0 && previousSpread > 0 ? previousSpread / spread : 1.f;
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
    ApplyTouchEvents();
    pinch_ *= SpreadRatio(touches_);
}

void Input::EndFrame() {}

bool Input::GetKeyDown(std::string_view name) const { return keysDown_.count(NormalizeKeyName(name)) > 0; }
bool Input::GetKey(std::string_view name) const { return keysHeld_.count(NormalizeKeyName(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) const { return keysUp_.count(NormalizeKeyName(name)) > 0; }

} // namespace sl
