#pragma once
// The marker of an exoplanet card. The rest of its behaviour (panel filling, its turning overlay) comes with the other
// body markers.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class ExoplanetMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(ExoplanetMarkerScript, BaseMarkerScript)
};

} // namespace starlume
