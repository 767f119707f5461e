#pragma once
// A gaze target of the viewer's orbit view: looked at, its sub-pivot grows to `subPivotSize`;
// looked away from, it shrinks back to 1.
#include "engine/core/Component.h"

namespace starlume {

class VROrbitPlanet : public sl::Behaviour {
    SL_COMPONENT(VROrbitPlanet, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> subPivot;
    float subPivotSize = 1.5f;

    void OnHit();
    void OnUnhit();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
