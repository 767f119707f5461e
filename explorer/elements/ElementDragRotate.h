#pragma once
// A detail model spun while a finger that began on it moves: the finger's movement adds to a
// momentum that each physics step brings back toward 0 by a fixed deceleration, in the direction
// the finger last moved, and turns the model about the pivot's axes (limited to 7 degrees a step).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "explorer/elements/ElementMomentum.h"

namespace starlume {

class ElementDragRotate : public sl::Behaviour {
    SL_COMPONENT(ElementDragRotate, sl::Behaviour)
public:
    float deceleration = 0.05f;
    ElementMomentum turn;
    sl::Ref<sl::Camera> cam;
    sl::Ref<sl::Transform> rotateParent, currentModel;

    void OnFingerSet(const sl::Finger& finger);
    // One physics step of coasting: each momentum moves toward 0 in its recorded direction.
    void Coast();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override { Coast(); }
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection set_;
};

} // namespace starlume
