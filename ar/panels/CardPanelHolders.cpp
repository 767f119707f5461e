#include "ar/panels/CardPanelHolders.h"

#include "ar/SatelliteMarkerScript.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Fields.h"

namespace starlume {

void AssignPanelClip(TrackerAudioPlayer* trackerAudio, sl::AudioClipPtr clip) {
    if (trackerAudio) trackerAudio->AssignAudioClip(std::move(clip));
}

void AsteroidCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, descriptionText, observationArcText, orbitalEccentricityText, orbitalPeriodText,
              orbitalSpeedText, dimensionText, massText, meanDensityText, subCanvas, mainCanvas, trackerAudio);
}

void CometCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, descriptionText, discovererText, typeText, discoveryDateText, nucleusMeanDiameterText,
              orbitalPeriodText, perihelionText, aphelionText, subCanvas, mainCanvas, trackerAudio);
}

void ExoplanetCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, descriptionText, constellationText, massText, radiusText, distanceText, parentStarText,
              earthSimilarityIndexText, orbitalPeriodText, subCanvas, mainCanvas, trackerAudio);
}

void GalaxyCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, descriptionText, constellationText, typeText, numberOfStarsText, apparentMagnitudeText,
              distanceText, subCanvas, mainCanvas, trackerAudio);
}

void MoonCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, planetText, orbitSizeText, equatorialRadiustext, orbitVelocityText,
              equatorialCircumferenceText, surfaceAreaText, surfaceGravityText, descriptionText, subCanvas, mainCanvas,
              trackerAudio);
}

void StarCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, descriptionText, constellationText, spectralTypeText, massText, radiusText, distanceText,
              luminosityText, surfaceGravityText, temperatureText, metallicityText, mainCanvas, subCanvas);
}

void SatelliteCanvas::OnSwitchToInstruments() { instrumentsShown = true; }

void SatelliteCanvas::OnClickInstrument(int instrumentIndex) { selectedInstrument = instrumentIndex; }

void SatelliteCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, descriptionText, massText, dimensionText, powerSourceText, maxPower, instrumentButtonTexts,
              technicalObjects, instrumentsButtonsPanel, labelsPanel, infoTabButton, instrumentsTabButton, mainCanvas,
              instrumentDescription, instrumentName, heightText, destinationText, scrollRects, sms, trackerAudio,
              instrumentDescriptions, selectedInstrument, instrumentsShown);
}

} // namespace starlume
