#pragma once
// The marker of an asteroid card. The rest of its behaviour (panel filling) comes with the other
// body markers.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class AsteroidMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(AsteroidMarkerScript, BaseMarkerScript)
};

} // namespace starlume
