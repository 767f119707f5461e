#pragma once
// The marker of a comet card. The rest of its behaviour (panel filling) comes with the other
// body markers.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class CometMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(CometMarkerScript, BaseMarkerScript)
};

} // namespace starlume
