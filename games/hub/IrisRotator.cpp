#include "games/hub/IrisRotator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/world/World.h"

namespace starlume::games {

void IrisRotator::Update() {
    sl::Transform* t = transform();
    sl::Vector3 euler = t->localEulerAngles();
    euler.z += speed * sl::World::Get().time.deltaTime;
    t->SetLocalEulerAngles(euler);
}

void IrisRotator::Vibrate() { sl::Device::Shared().vibration.Vibrate(kDefaultVibrationMs); }

void IrisRotator::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, speed);
}

} // namespace starlume::games
