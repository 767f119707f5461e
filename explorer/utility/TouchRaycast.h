#pragma once
// Which touch hit something: after every frame's updates, when the number of touches changed and
// some are down, the touches that began this frame are cast from `cam` (1000 units) and the last
// one that hits a collider becomes currentTouchIndex (0 when none hits, and in every other case).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace starlume {

class TouchRaycast : public sl::Behaviour {
    SL_COMPONENT(TouchRaycast, sl::Behaviour)
public:
    sl::Ref<sl::Camera> cam;
    int prevTouchCount = 0, currentTouchIndex = 0;

    static TouchRaycast* Instance();
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
