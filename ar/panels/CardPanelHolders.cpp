#include "ar/panels/CardPanelHolders.h"

#include "ar/SatelliteMarkerScript.h"
#include "ar/narration/TrackerAudioPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void AssignPanelClip(TrackerAudioPlayer* trackerAudio, sl::AudioClipPtr clip) {
    if (trackerAudio) trackerAudio->AssignAudioClip(std::move(clip));
}

void StarCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    InspectTexts<StarCanvas>(in, *this, kTexts);
    SL_FIELDS(in, mainCanvas, subCanvas);
}

void SatelliteCanvas::OnSwitchToInstruments() {
    instrumentsShown = true;
    if (SatelliteMarkerScript* probe = sms.get()) probe->OnSwitchToInstruments();
}

void SatelliteCanvas::OnClickInstrument(int instrumentIndex) {
    selectedInstrument = instrumentIndex;
    if (SatelliteMarkerScript* probe = sms.get()) probe->OnClickInstrument(instrumentIndex);
}

void SatelliteCanvas::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, nameText, descriptionText, massText, dimensionText, powerSourceText, maxPower, instrumentButtonTexts,
              technicalObjects, instrumentsButtonsPanel, labelsPanel, infoTabButton, instrumentsTabButton, mainCanvas,
              instrumentDescription, instrumentName, heightText, destinationText, scrollRects, sms, trackerAudio,
              instrumentDescriptions, selectedInstrument, instrumentsShown);
}

} // namespace starlume
