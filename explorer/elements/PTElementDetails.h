#pragma once
// The planet-types scene's detail model, spun by the finger: drags add to a coasting momentum
// that dies away each physics step, a quick swipe that began on the model adds a fling, and the
// keys A, D, W and S push it. With isRotationLimited the model's x and y angles stay within
// minRot and maxRot. It turns only where the card scenes' AR manager is present; drags are
// ignored while that manager shows its info layer, unless isInfoOverlay or isRotatableOverride.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "explorer/elements/ElementMomentum.h"

namespace starlume {

class PTElementDetails : public sl::Behaviour {
    SL_COMPONENT(PTElementDetails, sl::Behaviour)
public:
    bool isRotationLimited = false;
    sl::Vector3 minRot, maxRot;
    float Dampening = 10, WheelSensitivity = 0;
    bool IgnoreGuiFingers = true;
    int RequiredFingerCount = 0;
    float Zoom = 1;
    bool ZoomClamp = false;
    float ZoomMin = 0.2f, ZoomMax = 2, currentZoom = 1, reversedZoom = 1;
    bool isInfoOverlay = false, isRotatableOverride = false;
    ElementMomentum turn;
    float deceleration = 0.0025f;
    sl::Ref<sl::Transform> modelContainer, currentModel;
    int prevTouchCount = 0, currentTouchIndex = 0;
    int swipingFinger = -1; // the finger that began on the model, -1 for none

    // The model's drag: the movement of the last moved touch, in pixels.
    void OnDrag(sl::Vector2 movement);
    void OnFingerDown(const sl::Finger& finger);
    void OnFingerSet(const sl::Finger& finger);
    void OnFingerUp(const sl::Finger& finger);
    void SetZoom();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    bool HitsOwnCollider(const sl::Finger& finger) const;
    sl::Connection down_, set_, up_;
};

} // namespace starlume
