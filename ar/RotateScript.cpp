#include "ar/RotateScript.h"

#include "ar/LocalSpin.h"
#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"

namespace starlume {

void RotateScript::FixedUpdate() {
    if (isIndependent) {
        AddLocalYaw(transform(), independentSpeed * relativespeed / 360.f * 25.f);
        return;
    }
    if (PlanetsARManager* m = PlanetsARManager::Instance())
        AddLocalYaw(transform(), m->globalSpeed * relativespeed / 360.f * (m->isMode2On ? 5.f : 25.f));
}

void RotateScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isIndependent, independentSpeed, relativespeed, rotateSpeedLocal);
}

} // namespace starlume
