#pragma once
// The stats panel holders of the body cards: one component on each card's panel object with the
// texts a filler writes. Each holder lists its texts as TextSlots (PanelText.h); texts no fact
// fills keep the content authored in the panel.
#include <vector>

#include "ar/narration/TrackerAudioPlayer.h"
#include "ar/panels/PanelText.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class SatelliteMarkerScript;

// Puts a clip into the card's narration player without playing it.
void AssignPanelClip(TrackerAudioPlayer* trackerAudio, sl::AudioClipPtr clip);

// What the narrated panels share: the info-layer sub-panel, the panel object and the card's
// narration player. Their fields list the holder's texts first, then these three.
template <class Self> class NarratedPanel : public sl::Behaviour {
public:
    sl::Ref<sl::GameObject> subCanvas, mainCanvas;
    sl::Ref<TrackerAudioPlayer> trackerAudio;
    void AssignAudioClip(sl::AudioClipPtr audioclip) { AssignPanelClip(trackerAudio.get(), std::move(audioclip)); }
    void Inspect(sl::Inspector& in) override {
        sl::Behaviour::Inspect(in);
        InspectTexts<Self>(in, static_cast<Self&>(*this), Self::kTexts);
        SL_FIELDS(in, subCanvas, mainCanvas, trackerAudio);
    }
};

class AsteroidCanvas : public NarratedPanel<AsteroidCanvas> {
    SL_COMPONENT(AsteroidCanvas, sl::Behaviour)
    using H = AsteroidCanvas;

public:
    sl::Ref<sl::Text> nameText, descriptionText, observationArcText, orbitalEccentricityText, orbitalPeriodText,
        orbitalSpeedText, dimensionText, massText, meanDensityText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"observationArcText", "ObservationArcText", &H::observationArcText},
        {"orbitalEccentricityText", "OrbitalEccentricityText", &H::orbitalEccentricityText},
        {"orbitalPeriodText", "OrbitalPeriodText", &H::orbitalPeriodText},
        {"orbitalSpeedText", "OrbitalSpeedText", &H::orbitalSpeedText},
        {"dimensionText", "DimensionText", &H::dimensionText},
        {"massText", "MassText", &H::massText},
        {"meanDensityText", "MeanDensityText", &H::meanDensityText},
    };
};

class CometCanvas : public NarratedPanel<CometCanvas> {
    SL_COMPONENT(CometCanvas, sl::Behaviour)
    using H = CometCanvas;

public:
    sl::Ref<sl::Text> nameText, descriptionText, discovererText, typeText, discoveryDateText, nucleusMeanDiameterText,
        orbitalPeriodText, perihelionText, aphelionText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"discovererText", "DiscovererText", &H::discovererText},
        {"typeText", "TypeText", &H::typeText},
        {"discoveryDateText", "DiscoveryDateText", &H::discoveryDateText},
        {"nucleusMeanDiameterText", "NucleusMeanDiameterText", &H::nucleusMeanDiameterText},
        {"orbitalPeriodText", "OrbitalPeriodText", &H::orbitalPeriodText},
        {"perihelionText", "PerihelionText", &H::perihelionText},
        {"aphelionText", "AphelionText", &H::aphelionText},
    };
};

class ExoplanetCanvas : public NarratedPanel<ExoplanetCanvas> {
    SL_COMPONENT(ExoplanetCanvas, sl::Behaviour)
    using H = ExoplanetCanvas;

public:
    sl::Ref<sl::Text> nameText, descriptionText, constellationText, massText, radiusText, distanceText, parentStarText,
        earthSimilarityIndexText, orbitalPeriodText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"constellationText", "ConstellationText", &H::constellationText},
        {"massText", "MassText", &H::massText},
        {"radiusText", "RadiusText", &H::radiusText},
        {"distanceText", "DistanceText", &H::distanceText},
        {"parentStarText", "ParentStarText", &H::parentStarText},
        {"earthSimilarityIndexText", "EarthSimilarityIndexText", &H::earthSimilarityIndexText},
        {"orbitalPeriodText", "OrbitalPeriodText", &H::orbitalPeriodText},
    };
};

class GalaxyCanvas : public NarratedPanel<GalaxyCanvas> {
    SL_COMPONENT(GalaxyCanvas, sl::Behaviour)
    using H = GalaxyCanvas;

public:
    sl::Ref<sl::Text> nameText, descriptionText, constellationText, typeText, numberOfStarsText, apparentMagnitudeText,
        distanceText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"constellationText", "ConstellationText", &H::constellationText},
        {"typeText", "TypeText", &H::typeText},
        {"numberOfStarsText", "NumberOfStarsText", &H::numberOfStarsText},
        {"apparentMagnitudeText", "ApparentMagnitudeText", &H::apparentMagnitudeText},
        {"distanceText", "DistanceText", &H::distanceText},
    };
};

class MoonCanvas : public NarratedPanel<MoonCanvas> {
    SL_COMPONENT(MoonCanvas, sl::Behaviour)
    using H = MoonCanvas;

public:
    sl::Ref<sl::Text> nameText, planetText, orbitSizeText, equatorialRadiustext, orbitVelocityText,
        equatorialCircumferenceText, surfaceAreaText, surfaceGravityText, descriptionText;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"planetText", "PlanetText", &H::planetText},
        {"orbitSizeText", "OrbitSizeText", &H::orbitSizeText},
        {"equatorialRadiustext", "EquatorialRadiusText", &H::equatorialRadiustext},
        {"orbitVelocityText", "OrbitVelocityText", &H::orbitVelocityText},
        {"equatorialCircumferenceText", "EquatorialCircumferenceText", &H::equatorialCircumferenceText},
        {"surfaceAreaText", "SurfaceAreaText", &H::surfaceAreaText},
        {"surfaceGravityText", "SurfaceGravityText", &H::surfaceGravityText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
    };
};

// Star panels have no narration player.
class StarCanvas : public sl::Behaviour {
    SL_COMPONENT(StarCanvas, sl::Behaviour)
    using H = StarCanvas;

public:
    sl::Ref<sl::Text> nameText, descriptionText, constellationText, spectralTypeText, massText, radiusText,
        distanceText, luminosityText, surfaceGravityText, temperatureText, metallicityText;
    sl::Ref<sl::GameObject> mainCanvas, subCanvas;
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"constellationText", "ConstellationText", &H::constellationText},
        {"spectralTypeText", "SpectralTypeText", &H::spectralTypeText},
        {"massText", "MassText", &H::massText},
        {"radiusText", "RadiusText", &H::radiusText},
        {"distanceText", "DistanceText", &H::distanceText},
        {"luminosityText", "LuminosityText", &H::luminosityText},
        {"surfaceGravityText", "SurfaceGravityText", &H::surfaceGravityText},
        {"temperatureText", "TemperatureText", &H::temperatureText},
        {"metallicityText", "MetallicityText", &H::metallicityText},
    };
    void Inspect(sl::Inspector& in) override;
};

class SatelliteCanvas : public sl::Behaviour {
    SL_COMPONENT(SatelliteCanvas, sl::Behaviour)
    using H = SatelliteCanvas;

public:
    sl::Ref<sl::Text> nameText, descriptionText, massText, dimensionText, powerSourceText, maxPower;
    // One text per instrument button; each text's parent object is the button.
    std::vector<sl::Ref<sl::Text>> instrumentButtonTexts;
    sl::Ref<sl::GameObject> technicalObjects, instrumentsButtonsPanel, labelsPanel;
    sl::Ref<sl::Button> infoTabButton, instrumentsTabButton;
    sl::Ref<sl::Canvas> mainCanvas;
    sl::Ref<sl::Text> instrumentDescription, instrumentName, heightText, destinationText;
    std::vector<sl::Ref<sl::ScrollRect>> scrollRects;
    sl::Ref<SatelliteMarkerScript> sms;
    sl::Ref<TrackerAudioPlayer> trackerAudio;
    // One description object per instrument, each holding a text; the probe marker takes this
    // list when it has none of its own.
    std::vector<sl::Ref<sl::GameObject>> instrumentDescriptions;

    // Chosen instrument and tab; the probe marker turns the model (see its docking behaviour).
    int selectedInstrument = -1;
    bool instrumentsShown = false;

    // The texts facts fill; the fields list them among the others.
    static constexpr TextSlot<H> kTexts[] = {
        {"nameText", "NameText", &H::nameText},
        {"descriptionText", "DescriptionText", &H::descriptionText},
        {"massText", "MassText", &H::massText},
        {"dimensionText", "DimensionText", &H::dimensionText},
        {"powerSourceText", "PowerSourceText", &H::powerSourceText},
        {"maxPower", "MaxPower", &H::maxPower},
        {"heightText", "HeightText", &H::heightText},
        {"destinationText", "DestinationText", &H::destinationText},
    };

    void OnSwitchToInstruments();
    void OnClickInstrument(int instrumentIndex);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
