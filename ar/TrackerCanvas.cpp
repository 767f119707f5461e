#include "ar/TrackerCanvas.h"

#include "engine/core/Fields.h"

namespace starlume {

void TrackerCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, redAngle, redAngle2, angleText);
}

} // namespace starlume
