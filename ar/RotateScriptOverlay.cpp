#include "ar/RotateScriptOverlay.h"

#include "ar/LocalSpin.h"
#include "engine/core/Fields.h"

namespace starlume {

void RotateScriptOverlay::FixedUpdate() { AddLocalYaw(transform(), speed); }

void RotateScriptOverlay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, speed);
}

} // namespace starlume
