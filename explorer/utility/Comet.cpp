/*
 * Sends a comet on repeated straight flights between random points. Start finds the trail and
 * calls Reset, which draws a new start, target and duration; Update moves the comet and calls
 * Reset again when the time is up.
 */
#include "explorer/utility/Comet.h"

#include "engine/core/Fields.h"
#include "engine/math/Random.h"
#include "engine/world/World.h"

namespace starlume {

// Each axis is offset by up to half the cube's local scale: a value of 0.9 on a scale of 10 gives
// +4. The cube's rotation is not applied. Without a cube, start and target coincide and the comet
// stays put.
sl::Vector3 Comet::RandomPointInBox() const {
    if (!cube) return transform()->position();
    sl::Random& random = sl::Random::Shared();
    const sl::Vector3 s = cube->localScale();
    return cube->position() +
           sl::Vector3{(random.value() - 0.5f) * s.x, (random.value() - 0.5f) * s.y, (random.value() - 0.5f) * s.z};
}

void Comet::Start() {
    if (!trail) trail = sl::Ref<sl::TrailRenderer>(gameObject()->GetComponentInChildren<sl::TrailRenderer>());
    Reset();
}

void Comet::Reset() {
    transform()->SetPosition(RandomPointInBox());
    targetPos = RandomPointInBox();
    // Skipped when both points coincide, since there is then no direction to face.
    if ((targetPos - transform()->position()).SqrMagnitude() > 0) transform()->LookAt(targetPos);
    resetTime = sl::Random::Shared().Range(minResetTime, maxResetTime);
    elapsedtime = 0;
    // Cleared after the jump, so no streak joins the old place to the new start.
    if (trail) trail->Clear();
}

void Comet::Update() {
    const float dt = sl::World::Get().time.deltaTime;
    transform()->SetPosition(sl::Vector3::MoveTowards(transform()->position(), targetPos, speed * dt));
    elapsedtime += dt;
    if (elapsedtime >= resetTime) Reset();
}

void Comet::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, speed, minResetTime, maxResetTime, minDistance, maxDistance, initPos, cube, trail, targetPos,
              elapsedtime, resetTime);
}

} // namespace starlume
