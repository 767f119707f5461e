/*
 * Gathers spin from drags, swipes and keys into one momentum, which FixedUpdate limits, damps and
 * applies to the model. A swipe is followed by finger index: OnFingerDown claims a touch that
 * lands on this object, OnFingerSet turns it into a fling once, and OnFingerUp releases it.
 * Depending on isRotationLimited, the step either writes clamped angles or turns the model freely
 * about the container.
 */
#include "explorer/elements/PTElementDetails.h"

#include <algorithm>
#include <cmath>

#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"

namespace starlume {

void PTElementDetails::OnEnable() {
    Zoom = 1;
    sl::Gestures& g = sl::World::Get().gestures();
    down_ = g.onFingerDown.Connect([this](const sl::Finger& f) { OnFingerDown(f); });
    set_ = g.onFingerUpdate.Connect([this](const sl::Finger& f) { OnFingerSet(f); });
    up_ = g.onFingerUp.Connect([this](const sl::Finger& f) { OnFingerUp(f); });
}

void PTElementDetails::OnDisable() {
    down_ = {};
    set_ = {};
    up_ = {};
}

void PTElementDetails::Start() {
    modelContainer = sl::Ref<sl::Transform>(transform());
    currentZoom = Zoom;
}

void PTElementDetails::OnDrag(sl::Vector2 movement) {
    const PlanetsARManager* ar = PlanetsARManager::Instance();
    if (ar && ar->isInfoOn && !isInfoOverlay && !isRotatableOverride) return;
    turn.Steer(movement);
    turn.momentumX += movement.x * 0.005f;
    turn.momentumY += movement.y * 0.005f;
}

bool PTElementDetails::HitsOwnCollider(const sl::Finger& finger) const {
    const sl::Camera* camera = sl::Camera::main();
    sl::RaycastHit hit;
    // The nearest collider hit must be this object's own, so anything in front of it keeps the
    // touch.
    return camera && sl::physics::Raycast(finger.GetRay(camera), hit) && hit.collider &&
           hit.collider->gameObject() == gameObject();
}

void PTElementDetails::OnFingerDown(const sl::Finger& finger) {
    if (HitsOwnCollider(finger)) swipingFinger = finger.index;
}

void PTElementDetails::OnFingerSet(const sl::Finger& finger) {
    if (finger.index != swipingFinger) return;
    const sl::Gestures& g = sl::World::Get().gestures();
    const sl::Vector2 swipe = finger.screenPosition - finger.startScreenPosition;
    // Only a touch still younger than the tap threshold and already moved beyond the swipe
    // threshold counts as a swipe.
    if (finger.age > g.tapThreshold || swipe.Magnitude() <= g.swipeThreshold) return;
    const sl::Screen& screen = sl::World::Get().screen;
    // Measured against the screen, a swipe over a tenth of its width adds 2 at any resolution; the
    // lower bound of 1 avoids dividing by zero.
    turn.momentumX += swipe.x / static_cast<float>(std::max(screen.width, 1)) * 20;
    turn.momentumY += swipe.y / static_cast<float>(std::max(screen.height, 1)) * 20;
    swipingFinger = -1; // one swipe per touch
}

void PTElementDetails::OnFingerUp(const sl::Finger& finger) {
    if (finger.index == swipingFinger) swipingFinger = -1;
}

void PTElementDetails::SetZoom() {
    if (currentModel) currentModel->SetLocalScale({reversedZoom, reversedZoom, reversedZoom});
}

void PTElementDetails::FixedUpdate() {
    const sl::Input& input = sl::World::Get().input();
    if (input.GetKey("a")) turn.momentumX -= 5;
    if (input.GetKey("d")) turn.momentumX += 5;
    if (input.GetKey("w")) turn.momentumY += 5;
    if (input.GetKey("s")) turn.momentumY -= 5;
    if (!PlanetsARManager::Instance()) {
        // Clearing here keeps input from piling up and being released in one burst when a manager
        // appears.
        turn.momentumX = turn.momentumY = 0;
        return;
    }
    if (!turn.Moving()) return;
    const float step = sl::World::Get().time.fixedDeltaTime;
    // Limiting comes before damping: a momentum of 10 is cut to 3, and a step of 0.02 s then
    // leaves 2.91 degrees.
    turn.momentumX = std::lerp(std::clamp(turn.momentumX, -3.f, 3.f), 0.f, step * 1.5f);
    turn.momentumY = std::lerp(std::clamp(turn.momentumY, -3.f, 3.f), 0.f, step * 1.5f);
    sl::Transform* model = currentModel.get();
    if (!model) return;
    if (isRotationLimited) {
        const sl::Vector3 e = model->localEulerAngles();
        // Brings angles above 180 to their negative equal, so that 350 is compared with the limits
        // as -10.
        auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
        const float x = std::clamp(wrap(e.x + turn.momentumY), minRot.x, maxRot.x);
        const float y = std::clamp(wrap(e.y - turn.momentumX), minRot.y, maxRot.y);
        // Roll is written as 0, so the limited model stays upright whatever its earlier z angle.
        model->SetLocalEulerAngles({x, y, 0});
    } else if (modelContainer) {
        turn.Turn(*model, *modelContainer);
    }
}

void PTElementDetails::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isRotationLimited, minRot, maxRot, Dampening, WheelSensitivity, IgnoreGuiFingers, RequiredFingerCount,
              Zoom, ZoomClamp, ZoomMin, ZoomMax, currentZoom, reversedZoom, isInfoOverlay, isRotatableOverride,
              deceleration, modelContainer, currentModel, prevTouchCount, currentTouchIndex, swipingFinger);
    in.Value("momentumX", turn.momentumX);
    in.Value("momentumY", turn.momentumY);
    in.Value("xDir", turn.xDir);
    in.Value("yDir", turn.yDir);
}

} // namespace starlume
