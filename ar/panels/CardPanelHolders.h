#pragma once
// The stats panel holders of the body cards: one component on each card's panel object with the
// texts a filler writes. Texts no filler writes keep the content authored in the panel.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class TrackerAudioPlayer;
class SatelliteMarkerScript;

// Puts a clip into the card's narration player without playing it.
void AssignPanelClip(TrackerAudioPlayer* trackerAudio, sl::AudioClipPtr clip);

class AsteroidCanvas : public sl::Behaviour {
    SL_COMPONENT(AsteroidCanvas, sl::Behaviour)
public:
    sl::Ref<sl::Text> nameText, descriptionText, observationArcText, orbitalEccentricityText, orbitalPeriodText,
        orbitalSpeedText, dimensionText, massText, meanDensityText;
    sl::Ref<sl::GameObject> subCanvas, mainCanvas;
    sl::Ref<TrackerAudioPlayer> trackerAudio;
    void AssignAudioClip(sl::AudioClipPtr audioclip) { AssignPanelClip(trackerAudio.get(), std::move(audioclip)); }
    void Inspect(sl::Inspector& in) override;
};

class CometCanvas : public sl::Behaviour {
    SL_COMPONENT(CometCanvas, sl::Behaviour)
public:
    sl::Ref<sl::Text> nameText, descriptionText, discovererText, typeText, discoveryDateText, nucleusMeanDiameterText,
        orbitalPeriodText, perihelionText, aphelionText;
    sl::Ref<sl::GameObject> subCanvas, mainCanvas;
    sl::Ref<TrackerAudioPlayer> trackerAudio;
    void AssignAudioClip(sl::AudioClipPtr audioclip) { AssignPanelClip(trackerAudio.get(), std::move(audioclip)); }
    void Inspect(sl::Inspector& in) override;
};

class ExoplanetCanvas : public sl::Behaviour {
    SL_COMPONENT(ExoplanetCanvas, sl::Behaviour)
public:
    sl::Ref<sl::Text> nameText, descriptionText, constellationText, massText, radiusText, distanceText, parentStarText,
        earthSimilarityIndexText, orbitalPeriodText;
    sl::Ref<sl::GameObject> subCanvas, mainCanvas;
    sl::Ref<TrackerAudioPlayer> trackerAudio;
    void AssignAudioClip(sl::AudioClipPtr audioclip) { AssignPanelClip(trackerAudio.get(), std::move(audioclip)); }
    void Inspect(sl::Inspector& in) override;
};

class GalaxyCanvas : public sl::Behaviour {
    SL_COMPONENT(GalaxyCanvas, sl::Behaviour)
public:
    sl::Ref<sl::Text> nameText, descriptionText, constellationText, typeText, numberOfStarsText, apparentMagnitudeText,
        distanceText;
    sl::Ref<sl::GameObject> subCanvas, mainCanvas;
    sl::Ref<TrackerAudioPlayer> trackerAudio;
    void AssignAudioClip(sl::AudioClipPtr audioclip) { AssignPanelClip(trackerAudio.get(), std::move(audioclip)); }
    void Inspect(sl::Inspector& in) override;
};

class MoonCanvas : public sl::Behaviour {
    SL_COMPONENT(MoonCanvas, sl::Behaviour)
public:
    sl::Ref<sl::Text> nameText, planetText, orbitSizeText, equatorialRadiustext, orbitVelocityText,
        equatorialCircumferenceText, surfaceAreaText, surfaceGravityText, descriptionText;
    sl::Ref<sl::GameObject> subCanvas, mainCanvas;
    sl::Ref<TrackerAudioPlayer> trackerAudio;
    void AssignAudioClip(sl::AudioClipPtr audioclip) { AssignPanelClip(trackerAudio.get(), std::move(audioclip)); }
    void Inspect(sl::Inspector& in) override;
};

// Star panels have no narration player.
class StarCanvas : public sl::Behaviour {
    SL_COMPONENT(StarCanvas, sl::Behaviour)
public:
    sl::Ref<sl::Text> nameText, descriptionText, constellationText, spectralTypeText, massText, radiusText,
        distanceText, luminosityText, surfaceGravityText, temperatureText, metallicityText;
    sl::Ref<sl::GameObject> mainCanvas, subCanvas;
    void Inspect(sl::Inspector& in) override;
};

class SatelliteCanvas : public sl::Behaviour {
    SL_COMPONENT(SatelliteCanvas, sl::Behaviour)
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
    // One description object per instrument, each holding a text. The probe marker does not yet
    // carry its own list, so the panel holds it.
    std::vector<sl::Ref<sl::GameObject>> instrumentDescriptions;

    // Chosen instrument and tab; the probe marker turns the model (see its docking behaviour).
    int selectedInstrument = -1;
    bool instrumentsShown = false;
    void OnSwitchToInstruments();
    void OnClickInstrument(int instrumentIndex);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
