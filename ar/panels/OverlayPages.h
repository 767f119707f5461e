#pragma once
// Page fillers of the info overlay: one per body page, each holding the body's fact record and
// one text per fact. A page fills itself when it first starts; texts no fact fills keep the
// page's authored content.
#include <memory>
#include <vector>

#include "ar/panels/PanelText.h"
#include "catalogue/KindRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace starlume {

using TextRef = sl::Ref<sl::Text>;

// What every page shares: its record, its texts as fields, and filling them from `PageFacts`.
template <class Self, class Record, const auto& PageFacts> class FactPage : public sl::Behaviour {
public:
    std::shared_ptr<const Record> scriptableObject;
    void Inspect(sl::Inspector& in) override {
        sl::Behaviour::Inspect(in);
        in.Value("scriptableObject", RecordName(scriptableObject));
        InspectTexts<Self>(in, static_cast<Self&>(*this), Self::kTexts);
    }

protected:
    // The record, after its facts are written into the page; null without one.
    const Record* FillPage() {
        static_assert(HoldsEveryFact<Self, Record>(Self::kTexts, PageFacts), "a fact names no text of the page");
        const Record* r = scriptableObject.get();
        if (r) FillTexts<Self>(static_cast<Self&>(*this), Self::kTexts, PageFacts, *r);
        return r;
    }
};

class AsteroidOverlay
    : public FactPage<AsteroidOverlay, AsteroidsScriptableObject, KindRecord<BodyKind::Asteroid>::kPageFacts> {
    SL_COMPONENT(AsteroidOverlay, sl::Behaviour)
    using H = AsteroidOverlay;

public:
    TextRef nameText, descriptionText, discovererText, discoverySiteText, discoveryDateText, namedAfterText,
        observationArcText, orbitalEccentricityText, orbitalPeriodText, orbitalSpeedText, dimensionText, meanRadiusText,
        massText, meanDensityText, rotationPeriodText, temperatureText, spectralTypeText, absoluteMagnitudeText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"discovererText", "DiscovererText", &H::discovererText},
        {"discoverySiteText", "DiscoverySiteText", &H::discoverySiteText},
        {"discoveryDateText", "DiscoveryDateText", &H::discoveryDateText},
        {"namedAfterText", "NamedAfterText", &H::namedAfterText},
        {"observationArcText", "ObservationArcText", &H::observationArcText},
        {"orbitalEccentricityText", "OrbitalEccentricityText", &H::orbitalEccentricityText},
        {"orbitalPeriodText", "OrbitalPeriodText", &H::orbitalPeriodText},
        {"orbitalSpeedText", "OrbitalSpeedText", &H::orbitalSpeedText},
        {"dimensionText", "DimensionText", &H::dimensionText},
        {"meanRadiusText", "MeanRadiusText", &H::meanRadiusText},
        {"massText", "MassText", &H::massText},
        {"meanDensityText", "MeanDensityText", &H::meanDensityText},
        {"rotationPeriodText", "RotationPeriodText", &H::rotationPeriodText},
        {"temperatureText", "TemperatureText", &H::temperatureText},
        {"spectralTypeText", "SpectralTypeText", &H::spectralTypeText},
        {"absoluteMagnitudeText", "AbsoluteMagnitudeText", &H::absoluteMagnitudeText},
    };
    void SetInfo() { FillPage(); }
    void Start() override { SetInfo(); }
};

class CometOverlay : public FactPage<CometOverlay, CometsScriptableObject, KindRecord<BodyKind::Comet>::kPageFacts> {
    SL_COMPONENT(CometOverlay, sl::Behaviour)
    using H = CometOverlay;

public:
    TextRef nameText, descriptionText, discovererText, discoveryDateText, typeText, colorText, peakMagnitudetext,
        daysVisibleText, nucleusMeandiameterText, orbitalPeriodText, aphelionText, perihelionText, semimajorAxistext,
        lastPerihelionText, nextPerihelionText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"discovererText", "DiscovererText", &H::discovererText},
        {"discoveryDateText", "DiscoveryDateText", &H::discoveryDateText},
        {"typeText", "TypeText", &H::typeText},
        {"colorText", "ColorText", &H::colorText},
        {"peakMagnitudetext", "PeakMagnitudeText", &H::peakMagnitudetext},
        {"daysVisibleText", "DaysVisibleText", &H::daysVisibleText},
        {"nucleusMeandiameterText", "NucleusMeanDiameterText", &H::nucleusMeandiameterText},
        {"orbitalPeriodText", "OrbitalPeriodText", &H::orbitalPeriodText},
        {"aphelionText", "AphelionText", &H::aphelionText},
        {"perihelionText", "PerihelionText", &H::perihelionText},
        {"semimajorAxistext", "SemimajorAxisText", &H::semimajorAxistext},
        {"lastPerihelionText", "LastPerihelionText", &H::lastPerihelionText},
        {"nextPerihelionText", "NextPerihelionText", &H::nextPerihelionText},
    };
    void SetInfo() { FillPage(); }
    void Start() override { SetInfo(); }
};

class ExoplanetOverlay
    : public FactPage<ExoplanetOverlay, ExoplanetsScriptableObject, KindRecord<BodyKind::Exoplanet>::kPageFacts> {
    SL_COMPONENT(ExoplanetOverlay, sl::Behaviour)
    using H = ExoplanetOverlay;

public:
    TextRef nameText, descriptionText, discovererText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"discovererText", "DiscovererText", &H::discovererText},
    };
    void SetInfo() { FillPage(); }
    void Start() override { SetInfo(); }
};

class GalaxyOverlay
    : public FactPage<GalaxyOverlay, GalaxiesScriptableObject, KindRecord<BodyKind::Galaxy>::kPageFacts> {
    SL_COMPONENT(GalaxyOverlay, sl::Behaviour)
    using H = GalaxyOverlay;

public:
    TextRef nameText, descriptionText, discovererText, discoveryDateText, typeText, constellationText,
        numberOfStarsText, apparentMagnitudeText, distanceText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"discovererText", "DiscovererText", &H::discovererText},
        {"discoveryDateText", "DiscoveryDateText", &H::discoveryDateText},
        {"typeText", "TypeText", &H::typeText},
        {"constellationText", "ConstellationText", &H::constellationText},
        {"numberOfStarsText", "NumberOfStarsText", &H::numberOfStarsText},
        {"apparentMagnitudeText", "ApparentMagnitudeText", &H::apparentMagnitudeText},
        {"distanceText", "DistanceText", &H::distanceText},
    };
    void SetInfo() { FillPage(); }
    void Start() override { SetInfo(); }
};

class moonsOverlay : public FactPage<moonsOverlay, MoonScriptableObject, KindRecord<BodyKind::Moon>::kPageFacts> {
    SL_COMPONENT(moonsOverlay, sl::Behaviour)
    using H = moonsOverlay;

public:
    TextRef planetNameText, parentPlanetText, discoveryDateText, discovererText, descriptionText, meanOrbitalSpeedText,
        meanOrbitRadiusText, eccentricityText, orbitalPeriodText, orbitSize, meanRadiusText, surfaceAreaText,
        volumetext, massText, surfaceGravityText, tiltText, meanDensityText, inclinationText;
    static constexpr TextSlot<H> kTexts[] = {
        {"planetNameText", "NameText", &H::planetNameText},
        {"parentPlanetText", "ParentPlanetText", &H::parentPlanetText},
        {"discoveryDateText", "DiscoveryDateText", &H::discoveryDateText},
        {"discovererText", "DiscovererText", &H::discovererText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"meanOrbitalSpeedText", "MeanOrbitalSpeedText", &H::meanOrbitalSpeedText},
        {"meanOrbitRadiusText", "MeanOrbitRadiusText", &H::meanOrbitRadiusText},
        {"eccentricityText", "EccentricityText", &H::eccentricityText},
        {"orbitalPeriodText", "OrbitalPeriodText", &H::orbitalPeriodText},
        {"orbitSize", "OrbitSize", &H::orbitSize},
        {"meanRadiusText", "MeanRadiusText", &H::meanRadiusText},
        {"surfaceAreaText", "SurfaceAreaText", &H::surfaceAreaText},
        {"volumetext", "VolumeText", &H::volumetext},
        {"massText", "MassText", &H::massText},
        {"surfaceGravityText", "SurfaceGravityText", &H::surfaceGravityText},
        {"tiltText", "TiltText", &H::tiltText},
        {"meanDensityText", "MeanDensityText", &H::meanDensityText},
        {"inclinationText", "InclinationText", &H::inclinationText},
    };
    void SetInfo() { FillPage(); }
    void Start() override { SetInfo(); }
};

class SatelliteOverlay
    : public FactPage<SatelliteOverlay, SatelliteScriptableObject, KindRecord<BodyKind::Probe>::kPageFacts> {
    SL_COMPONENT(SatelliteOverlay, sl::Behaviour)
    using H = SatelliteOverlay;

public:
    TextRef nameText, descriptionText, massText, powerSourceText, maxPowerText, destinationText, dimensionsText,
        instrumentsTexts;
    std::vector<SatelliteScriptableObject::Instruments> instruments;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"massText", "MassText", &H::massText},
        {"powerSourceText", "PowerSourceText", &H::powerSourceText},
        {"maxPowerText", "MaxPowerText", &H::maxPowerText},
        {"destinationText", "DestinationText", &H::destinationText},
        {"dimensionsText", "DimensionsText", &H::dimensionsText},
        {"instrumentsTexts", "InstrumentsText", &H::instrumentsTexts},
    };
    // The facts, then the instrument names appended to the list's authored heading.
    void SetData();
    void Start() override { SetData(); }
};

class StarOverlay : public FactPage<StarOverlay, StarScriptableObject, KindRecord<BodyKind::Star>::kPageFacts> {
    SL_COMPONENT(StarOverlay, sl::Behaviour)
    using H = StarOverlay;

public:
    TextRef nameText, constellationText, descriptionText, apparentMagnitudeText, spectralTypeText, solarMassText,
        solarRadiusText, distanceText, luminosityText, gravityText, temperatureText, bayerNameText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"constellationText", "ConstellationText", &H::constellationText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"apparentMagnitudeText", "ApparentMagnitudeText", &H::apparentMagnitudeText},
        {"spectralTypeText", "SpectralTypeText", &H::spectralTypeText},
        {"solarMassText", "SolarMassText", &H::solarMassText},
        {"solarRadiusText", "SolarRadiusText", &H::solarRadiusText},
        {"distanceText", "DistanceText", &H::distanceText},
        {"luminosityText", "LuminosityText", &H::luminosityText},
        {"gravityText", "GravityText", &H::gravityText},
        {"temperatureText", "TemperatureText", &H::temperatureText},
        {"bayerNameText", "BayerNameText", &H::bayerNameText},
    };
    void Assign() { FillPage(); }
    void Start() override { Assign(); }
};

// The stars explorer's page; it fills only when asked.
class StarsOverlay
    : public FactPage<StarsOverlay, StarScriptableObject, KindRecord<BodyKind::Star>::kExplorerPageFacts> {
    SL_COMPONENT(StarsOverlay, sl::Behaviour)
    using H = StarsOverlay;

public:
    TextRef nameText, descriptionText, constellationText, spectralTypeText, massText, distanceText, luminosityText,
        surfaceGravityText, temperatureText, metallicityText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"constellationText", "ConstellationText", &H::constellationText},
        {"spectralTypeText", "SpectralTypeText", &H::spectralTypeText},
        {"massText", "MassText", &H::massText},
        {"distanceText", "DistanceText", &H::distanceText},
        {"luminosityText", "LuminosityText", &H::luminosityText},
        {"surfaceGravityText", "SurfaceGravityText", &H::surfaceGravityText},
        {"temperatureText", "TemperatureText", &H::temperatureText},
        {"metallicityText", "MetallicityText", &H::metallicityText},
    };
    void SetInfo() { FillPage(); }
};

} // namespace starlume
