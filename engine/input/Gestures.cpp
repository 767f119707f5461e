#include "engine/input/Gestures.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/services/ServiceContext.h"

namespace sl {

Ray Finger::GetRay(const Camera* camera) const {
    if (!camera) return Ray({screenPosition.x, screenPosition.y, 0}, Vector3::Forward());
    return camera->ScreenPointToRay(screenPosition);
}

float Gestures::Dampen(float current, float target, float dampening, float deltaTime) {
    return mathf::LerpUnclamped(current, target, mathf::DampenFactor(dampening, deltaTime));
}

bool Gestures::OverUi(Vector2 p) const { return isOverUi && isOverUi(p); }

void Gestures::UpdateFingers(float dt) {
    fingers_.swap(previousFingers_);
    fingers_.clear();
    for (const Touch& t : Service<Input>().touches()) {
        Finger f;
        auto before = std::find_if(previousFingers_.begin(), previousFingers_.end(),
                                   [&](const Finger& p) { return p.index == t.fingerId && !p.up; });
        if (before != previousFingers_.end() && t.phase != TouchPhase::Began) {
            f = *before;
            f.age += dt;
        } else {
            f.index = t.fingerId;
            f.startScreenPosition = t.position - t.deltaPosition;
            f.startedOverGui = OverUi(f.startScreenPosition);
        }
        f.lastScreenPosition = t.position - t.deltaPosition;
        f.screenPosition = t.position;
        f.screenDelta = t.deltaPosition;
        f.isOverGui = OverUi(t.position);
        f.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        fingers_.push_back(f);
    }
}

void Gestures::GetFingers(bool ignoreStartedOverGui, int requiredCount, std::vector<const Finger*>& out) const {
    out.clear();
    for (const Finger& f : fingers_)
        if (!f.up && !(ignoreStartedOverGui && f.startedOverGui)) out.push_back(&f);
    if (requiredCount > 0 && static_cast<int>(out.size()) != requiredCount) out.clear();
}

float Gestures::PinchScale(std::span<const Finger* const> fingers) {
    if (fingers.size() < 2) return 1;
    Vector2 centre, lastCentre;
    for (const Finger* f : fingers) {
        centre += f->screenPosition;
        lastCentre += f->lastScreenPosition;
    }
    const auto n = static_cast<float>(fingers.size());
    centre = centre / n;
    lastCentre = lastCentre / n;
    float spread = 0, lastSpread = 0;
    for (const Finger* f : fingers) {
        spread += Vector2::Distance(f->screenPosition, centre);
        lastSpread += Vector2::Distance(f->lastScreenPosition, lastCentre);
    }
    return spread > 0 && lastSpread > 0 ? spread / lastSpread : 1.f;
}

void Gestures::Update() {
    Input& in = Service<Input>();
    // The injected ratio is previous distance over current; the scale is its inverse.
    float ratio = in.pinchRatio();
    pinchScale_ = ratio > 0 ? 1.f / ratio : 1.f;
    if (pinchScale_ != 1.f) onPinch.Raise(pinchScale_);

    Vector2 p = in.mousePosition();
    float dt = Service<Time>().unscaledDeltaTime;
    UpdateFingers(dt);
    if (in.GetMouseButtonDown(0)) {
        down_ = true;
        finger_ = {};
        finger_.screenPosition = finger_.startScreenPosition = finger_.lastScreenPosition = p;
        finger_.isOverGui = finger_.startedOverGui = OverUi(p);
        onFingerDown.Raise(finger_);
    } else if (down_) {
        finger_.lastScreenPosition = finger_.screenPosition;
        finger_.screenPosition = p;
        finger_.screenDelta = p - finger_.lastScreenPosition;
        finger_.age += dt;
        finger_.isOverGui = OverUi(p);
    }
    if (down_) onFingerUpdate.Raise(finger_);
    if (in.GetMouseButtonUp(0) && down_) {
        down_ = false;
        finger_.screenPosition = p;
        onFingerUp.Raise(finger_);
        bool quick = finger_.age <= tapThreshold;
        bool still = Vector2::Distance(p, finger_.startScreenPosition) <= swipeThreshold;
        if (quick && still) {
            double now = Service<Time>().unscaledTime;
            bool chained =
                now - lastTapTime_ <= multiTapInterval && Vector2::Distance(p, lastTapPosition_) <= swipeThreshold * 2;
            tapCount_ = chained ? tapCount_ + 1 : 1;
            lastTapTime_ = now;
            lastTapPosition_ = p;
            finger_.tapCount = tapCount_;
            onFingerTap.Raise(finger_);
        }
    }
}

} // namespace sl
