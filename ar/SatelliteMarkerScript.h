#pragma once
// The marker of a space probe card. The rest of its behaviour (panel filling, instrument tabs, docking to a planet
// card) comes with the other body markers.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class SatelliteMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(SatelliteMarkerScript, BaseMarkerScript)
};

} // namespace starlume
