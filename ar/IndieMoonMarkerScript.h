#pragma once
// The marker of a moon card: it fills its panel from the moon's record, and while its card is
// found it docks to its planet's card when near it (the planet card then shows the moon in
// miniature, this card its circle and highlight) and undocks when moved away.
#include <string>

#include "ar/BaseMarkerScript.h"

namespace starlume {

class MoonCanvas;
class IndieMoonStats;
class PlanetMarkerScript;

class IndieMoonMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(IndieMoonMarkerScript, BaseMarkerScript)
public:
    sl::Ref<sl::GameObject> moonHighlight;
    bool isMoonActivated = false;
    // Name of the planet card this moon belongs to.
    std::string targetPlanet;
    sl::Ref<MoonCanvas> moonCanvas;
    sl::Ref<IndieMoonStats> moonStats;
    // Radius in km, for relative sizing.
    float radius = 0;
    sl::Ref<sl::GameObject> moonCircle;
    // The planet card compared with in the last step.
    sl::Ref<PlanetMarkerScript> tempPlanetMarker;

    // Docks to the planet card or undocks, by distance (each physics step while found).
    void FindClosestPlanet();
    void ActivateMoon();
    void DeactivateMoon();
    // Called when the planet's card is lost: the moon is no longer shown docked.
    void DeactivateAllMoon();
    void PlayMoonEffect() {}
    void OnClickOverlay(int indexNum);

    void Start() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Ref<PlanetMarkerScript> dockedTo_; // the planet card showing this moon's miniature
};

} // namespace starlume
