#include "ar/RotateScriptOrbitOff.h"

#include "ar/LocalSpin.h"
#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"

namespace starlume {

void RotateScriptOrbitOff::FixedUpdate() {
    if (PlanetsARManager* m = PlanetsARManager::Instance())
        AddLocalYaw(transform(), m->globalSpeed * relativeSpeed / 360.f * (m->isMode2On ? 600.f / 5.f : 25.f));
}

void RotateScriptOrbitOff::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, relativeSpeed, dayLenght);
}

} // namespace starlume
