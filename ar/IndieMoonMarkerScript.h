#pragma once
// The marker of a moon card. The rest of its behaviour (panel filling, docking to its planet's
// card) comes with the other body markers.
#include <string>

#include "ar/BaseMarkerScript.h"

namespace starlume {

class IndieMoonMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(IndieMoonMarkerScript, BaseMarkerScript)
public:
    sl::Ref<sl::GameObject> moonHighlight;
    bool isMoonActivated = false;
    // Name of the planet card this moon belongs to.
    std::string targetPlanet;
    // Radius in km, for relative sizing.
    float radius = 0;
    sl::Ref<sl::GameObject> moonCircle;

    // Called when the planet's card is lost: the moon is no longer shown docked.
    void DeactivateAllMoon();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
