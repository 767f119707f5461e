#include "engine/input/Gestures.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace sl {

Ray Finger::GetRay(const Camera* camera) const {
    if (!camera) return Ray({screenPosition.x, screenPosition.y, 0}, Vector3::Forward());
    return camera->ScreenPointToRay(screenPosition);
}

float Gestures::Dampen(float current, float target, float dampening, float deltaTime) {
    return mathf::LerpUnclamped(current, target, mathf::DampenFactor(dampening, deltaTime));
}

void Gestures::Update() {
    World& w = World::Get();
    Input& in = w.input();
    // The injected ratio is previous distance over current; the scale is its inverse.
    float ratio = in.pinchRatio();
    pinchScale_ = ratio > 0 ? 1.f / ratio : 1.f;
    if (pinchScale_ != 1.f) onPinch.Raise(pinchScale_);

    Vector2 p = in.mousePosition();
    float dt = w.time.unscaledDeltaTime;
    if (in.GetMouseButtonDown(0)) {
        down_ = true;
        finger_ = {};
        finger_.screenPosition = finger_.startScreenPosition = finger_.lastScreenPosition = p;
        finger_.isOverGui = finger_.startedOverGui = w.eventSystem().IsPointerOverUI(p);
        onFingerDown.Raise(finger_);
    } else if (down_) {
        finger_.lastScreenPosition = finger_.screenPosition;
        finger_.screenPosition = p;
        finger_.screenDelta = p - finger_.lastScreenPosition;
        finger_.age += dt;
        finger_.isOverGui = w.eventSystem().IsPointerOverUI(p);
    }
    if (down_) onFingerUpdate.Raise(finger_);
    if (in.GetMouseButtonUp(0) && down_) {
        down_ = false;
        finger_.screenPosition = p;
        onFingerUp.Raise(finger_);
        bool quick = finger_.age <= tapThreshold;
        bool still = Vector2::Distance(p, finger_.startScreenPosition) <= swipeThreshold;
        if (quick && still) {
            double now = w.time.unscaledTime;
            bool chained = now - lastTapTime_ <= multiTapInterval && Vector2::Distance(p, lastTapPosition_) <= swipeThreshold * 2;
            tapCount_ = chained ? tapCount_ + 1 : 1;
            lastTapTime_ = now;
            lastTapPosition_ = p;
            finger_.tapCount = tapCount_;
            onFingerTap.Raise(finger_);
        }
    }
}

} // namespace sl
