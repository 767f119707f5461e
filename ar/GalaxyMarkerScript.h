#pragma once
// The marker of a galaxy card. The rest of its behaviour (panel filling, its facing pivot) comes with the other
// body markers.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class GalaxyMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(GalaxyMarkerScript, BaseMarkerScript)
};

} // namespace starlume
