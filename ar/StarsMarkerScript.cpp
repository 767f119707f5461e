#include "ar/StarsMarkerScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void StarsMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, radius, modelPivot);
}

} // namespace starlume
