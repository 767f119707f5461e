#pragma once
// Objects that keep facing something each frame: LookAt faces its target, LightLookAt the world
// origin (a light aimed at the centre of a system), LookAtSingleAxis the tracking kit's camera
// along z only, so that it turns about one axis.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starlume {

class LookAt : public sl::Behaviour {
    SL_COMPONENT(LookAt, sl::Behaviour)
public:
    sl::Ref<sl::Transform> lookTarget;
    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

class LightLookAt : public sl::Behaviour {
    SL_COMPONENT(LightLookAt, sl::Behaviour)
public:
    void Update() override;
};

class LookAtSingleAxis : public sl::Behaviour {
    SL_COMPONENT(LookAtSingleAxis, sl::Behaviour)
public:
    void Update() override;
};

} // namespace starlume
