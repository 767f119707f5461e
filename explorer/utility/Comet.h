#pragma once
// A background comet that crosses a box-shaped volume: it starts at a random point of the box,
// flies at `speed` toward another, and after a random time between minResetTime and
// maxResetTime starts over (its trail cleared), whether or not it got there.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace starlume {

class Comet : public sl::Behaviour {
    SL_COMPONENT(Comet, sl::Behaviour)
public:
    float speed = 1, minResetTime = 3, maxResetTime = 6;
    float minDistance = 0, maxDistance = 0;
    sl::Vector3 initPos;
    sl::Ref<sl::Transform> cube;
    sl::Ref<sl::TrailRenderer> trail;
    sl::Vector3 targetPos;
    float elapsedtime = 0, resetTime = 0;

    void Reset();
    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Vector3 RandomPointInBox() const;
};

} // namespace starlume
