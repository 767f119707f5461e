#pragma once
// The marker of a star card. The rest of its behaviour (panel filling, its info-layer reaction)
// comes with the other body markers.
#include "ar/BaseMarkerScript.h"

namespace starlume {

class StarsMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(StarsMarkerScript, BaseMarkerScript)
public:
    // Radius in km, for relative sizing.
    float radius = 0;
    // Scaled by the relative sizing.
    sl::Ref<sl::GameObject> modelPivot;

    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
