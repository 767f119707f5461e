#include "ar/StepRotateScript.h"

#include "ar/LocalSpin.h"
#include "engine/core/Fields.h"
#include "engine/world/World.h"

namespace starlume {

void StepRotateScript::FixedUpdate() {
    timer += sl::World::Get().time.deltaTime;
    if (timer >= interval) {
        timer = 0;
        AddLocalYaw(transform(), rotateSpeed);
    }
}

void StepRotateScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, rotateSpeed, interval, timer);
}

} // namespace starlume
