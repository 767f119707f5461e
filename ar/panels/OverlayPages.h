#pragma once
// Page fillers of the info overlay: one per body page, each holding the body's fact record and
// one text per fact. A page fills itself when it first starts; texts no filler writes keep the
// page's authored content.
#include <memory>
#include <vector>

#include "catalogue/records/FactRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace starlume {

using TextRef = sl::Ref<sl::Text>;

class AsteroidOverlay : public sl::Behaviour {
    SL_COMPONENT(AsteroidOverlay, sl::Behaviour)
public:
    std::shared_ptr<const AsteroidsScriptableObject> scriptableObject;
    TextRef nameText, descriptionText, discovererText, discoverySiteText, discoveryDateText, namedAfterText,
        observationArcText, orbitalEccentricityText, orbitalPeriodText, orbitalSpeedText, dimensionText,
        meanRadiusText, massText, meanDensityText, rotationPeriodText, temperatureText, spectralTypeText,
        absoluteMagnitudeText;
    void SetInfo();
    void Start() override { SetInfo(); }
    void Inspect(sl::Inspector& in) override;
};

class CometOverlay : public sl::Behaviour {
    SL_COMPONENT(CometOverlay, sl::Behaviour)
public:
    std::shared_ptr<const CometsScriptableObject> scriptableObject;
    TextRef nameText, descriptionText, discovererText, discoveryDateText, typeText, colorText, peakMagnitudetext,
        daysVisibleText, nucleusMeandiameterText, orbitalPeriodText, aphelionText, perihelionText, semimajorAxistext,
        lastPerihelionText, nextPerihelionText;
    void SetInfo();
    void Start() override { SetInfo(); }
    void Inspect(sl::Inspector& in) override;
};

class ExoplanetOverlay : public sl::Behaviour {
    SL_COMPONENT(ExoplanetOverlay, sl::Behaviour)
public:
    std::shared_ptr<const ExoplanetsScriptableObject> scriptableObject;
    TextRef nameText, descriptionText, discovererText;
    void SetInfo();
    void Start() override { SetInfo(); }
    void Inspect(sl::Inspector& in) override;
};

class GalaxyOverlay : public sl::Behaviour {
    SL_COMPONENT(GalaxyOverlay, sl::Behaviour)
public:
    std::shared_ptr<const GalaxiesScriptableObject> scriptableObject;
    TextRef nameText, descriptionText, discovererText, discoveryDateText, typeText, constellationText,
        numberOfStarsText, apparentMagnitudeText, distanceText;
    void SetInfo();
    void Start() override { SetInfo(); }
    void Inspect(sl::Inspector& in) override;
};

class moonsOverlay : public sl::Behaviour {
    SL_COMPONENT(moonsOverlay, sl::Behaviour)
public:
    std::shared_ptr<const MoonScriptableObject> scriptableObject;
    TextRef planetNameText, parentPlanetText, discoveryDateText, discovererText, descriptionText, meanOrbitalSpeedText,
        meanOrbitRadiusText, eccentricityText, orbitalPeriodText, orbitSize, meanRadiusText, surfaceAreaText,
        volumetext, massText, surfaceGravityText, tiltText, meanDensityText, inclinationText;
    void SetInfo();
    void Start() override { SetInfo(); }
    void Inspect(sl::Inspector& in) override;
};

class SatelliteOverlay : public sl::Behaviour {
    SL_COMPONENT(SatelliteOverlay, sl::Behaviour)
public:
    std::shared_ptr<const SatelliteScriptableObject> scriptableObject;
    TextRef nameText, descriptionText, massText, powerSourceText, maxPowerText, destinationText, dimensionsText,
        instrumentsTexts;
    std::vector<SatelliteScriptableObject::Instruments> instruments;
    void SetData();
    void Start() override { SetData(); }
    void Inspect(sl::Inspector& in) override;
};

class StarOverlay : public sl::Behaviour {
    SL_COMPONENT(StarOverlay, sl::Behaviour)
public:
    std::shared_ptr<const StarScriptableObject> scriptableObject;
    TextRef nameText, constellationText, descriptionText, apparentMagnitudeText, spectralTypeText, solarMassText,
        solarRadiusText, distanceText, luminosityText, gravityText, temperatureText, bayerNameText;
    void Assign();
    void Start() override { Assign(); }
    void Inspect(sl::Inspector& in) override;
};

// The stars explorer's page; it fills only when asked.
class StarsOverlay : public sl::Behaviour {
    SL_COMPONENT(StarsOverlay, sl::Behaviour)
public:
    std::shared_ptr<const StarScriptableObject> scriptableObject;
    TextRef nameText, descriptionText, constellationText, spectralTypeText, massText, distanceText, luminosityText,
        surfaceGravityText, temperatureText, metallicityText;
    void SetInfo();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
