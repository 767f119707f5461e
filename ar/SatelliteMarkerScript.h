#pragma once
// The marker of a space probe card. It fills its panel from the probe's record; its panel has a
// labels tab and an instruments tab (a switch locks the tabs for 0.6 s), and choosing an
// instrument turns the model to that instrument's viewing angle, shows its signal, narration
// button and description. While found, the card docks to a planet card held near it: the probe
// shrinks on its own card and the planet card shows it in miniature.
#include <string>
#include <vector>

#include "ar/BaseMarkerScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"

namespace starlume {

class PanelLookat;
class PlanetMarkerScript;
class SatelliteCanvas;
class SatelliteStats;

class SatelliteMarkerScript : public BaseMarkerScript {
    SL_COMPONENT(SatelliteMarkerScript, BaseMarkerScript)
public:
    static constexpr float kTabCooldown = 0.6f; // seconds a tab switch locks the tabs

    float size = 0; // kept for the scenes; not read
    sl::Ref<sl::GameObject> pointerParent;
    std::vector<sl::Ref<sl::GameObject>> voButtons;
    std::vector<sl::Ref<sl::GameObject>> instrumentDescriptions;
    sl::Vector3 pivotInitpos, pivotInitRot;
    bool isCardTracked = false;
    // Name of the planet card the probe docks to; empty: the nearest that carries its miniature.
    std::string targetPlanet;
    sl::Ref<PlanetMarkerScript> tempPlanetMarker;
    bool isLabelsPanel = true;
    std::vector<sl::Ref<sl::GameObject>> instrumentSignals;
    sl::Ref<sl::GameObject> modelPivot, modelSubPivot;
    sl::Ref<PanelLookat> pivotLookat;
    float buttonCooldownTimer = 0;
    bool isButtonClickable = true;
    sl::Ref<SatelliteCanvas> satelliteCanvas;
    sl::Ref<SatelliteStats> satStats;
    bool isSatelliteActivated = false;
    sl::AudioClipPtr voAudioClip; // kept for the scenes; not read
    sl::Ref<sl::GameObject> satelliteCircle; // kept for the scenes; not read

    void OnMarkerEnable() override;
    void OnMarkerDisable() override;
    void OnHideAllUIs() override;

    // The panel's tab toggle and instrument buttons.
    void OnSwitchToInstruments();
    void OnClickInstrument(int instrumentIndex);
    void OnClickOverlay(int indexNum);
    // Docking to a planet card nearby (each physics step while found).
    void FindClosestPlanet();
    void ActivateSatellite();
    void DeactivateSatellite();
    // Controls' own forms: these also show or hide the pointer lines. The card monitor's calls
    // through the marker interface run the base behaviour.
    void DisableCanvasAndPointers();
    void EnableCanvasAndPointers();

    // The number of instruments the record and the panel agree on.
    int InstrumentCount() const;

    void Start() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;

protected:
    sl::Routine IEDelayUnhide() override;

private:
    sl::Routine IEDelayLookat();
    void ShowLabelsTab();
    void ShowInstrumentsTab();
    void SetTabButtons(bool labelsCurrent);
    void TurnToInstrument(int instrumentIndex, float duration);
    void TurnToRest();
    void ShowPanelPart(sl::GameObject* part, bool shown);

    sl::Ref<PlanetMarkerScript> dockedTo_; // the planet card showing this probe's miniature
};

} // namespace starlume
