#pragma once
// The marker of a planet card and of the Sun card. Found, it plays the planet's intro: a punch
// of the model, the stats panel popping in and the axial-tilt readout sweeping from 0 to the
// planet's tilt over 60 physics steps. It follows the session manager's info layer and orbit
// mode, hands the Sun card's orbit objects to the manager, and shows mini moons and probes when
// their cards come near.
#include <string>
#include <vector>

#include "ar/IMarkerScript.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace sl {
class GameObject;
class Transform;
} // namespace sl

namespace starlume {

class IndieMoonMarkerScript;
class PlanetsARManager;
class TrackerCanvas;
class CutawayScript;

class PlanetMarkerScript : public sl::Behaviour, public IMarkerScript {
    SL_COMPONENT(PlanetMarkerScript, sl::Behaviour, IMarkerScript)
public:
    sl::Ref<sl::Text> relativeSizeText;
    // Sun card only: objects shown only in orbit mode.
    std::vector<sl::Ref<sl::GameObject>> orbitOnObjects;
    // Sun card only: the orbit circles of the orbit-info drawing.
    std::vector<sl::Ref<sl::LineRenderer>> planetCircleRenderers;
    bool isSunCard = false;
    // Speed slider value applied when this card is found while no planet card is tracked.
    float speedSliderDefault = 0;
    sl::Ref<sl::GameObject> orbitsCanvas;
    sl::Ref<sl::GameObject> sunLight;
    sl::Ref<sl::GameObject> sunInstructions;
    sl::Ref<sl::GameObject> sunInstructionsSubCanvas;
    // Sun card only: the orbit rings, by placement index.
    std::vector<sl::Ref<sl::GameObject>> orbits;
    std::vector<sl::Ref<IndieMoonMarkerScript>> indieMoonMarkers;
    sl::Ref<sl::GameObject> pointerParent;
    sl::Ref<sl::GameObject> gridProjector;
    bool isInitialized = false; // kept for the scenes; not read
    sl::Ref<sl::Text> orbitInstructions;
    std::vector<sl::Ref<sl::GameObject>> miniSatellite, miniMoon;
    int indexNum = 0;
    bool isUIActive = false;
    float angleFillAmount = 0;
    bool isIntroAnimating = false;
    sl::Ref<sl::GameObject> particleEffect; // kept for the scenes; not read
    sl::Ref<sl::GameObject> tiltPivot;
    float dist = 0;
    // Body radius in km, for relative sizing.
    float radius = 0;
    sl::Ref<sl::GameObject> effectRingExplode;
    sl::Ref<TrackerCanvas> trackerCanvas;
    sl::Ref<sl::Transform> cam;
    std::vector<sl::Ref<sl::GameObject>> untrackableUIs;
    sl::Ref<sl::GameObject> subPivot;
    std::vector<sl::Ref<sl::GameObject>> miscUIs;
    sl::Ref<sl::Transform> pivot;
    sl::Ref<sl::Transform> model;
    sl::Ref<sl::Transform> shadowPivot;
    sl::Ref<sl::Transform> canvasParent;
    bool isOrbitActivated = false;
    sl::Ref<sl::Canvas> mainCanvas;
    sl::Ref<sl::Canvas> refreshingCanvas;
    sl::Ref<sl::GameObject> xPlane, checkPlane;
    float tiltAngle = 0;
    float angleAmount = 0;
    float angleInterval = 0;
    float tiltSpeed = 1; // kept for the scenes; not read
    bool isCardActive = false;

    // The marker interface.
    void Restart() override;
    bool GetIsCardActive() override { return isCardActive; }
    void OnMarkerEnable() override;
    sl::GameObject* GetCanvas() override;
    void DisableCanvas() override;
    void EnableCanvas() override;
    float GetDist() override { return dist; }
    void OnMarkerDisable() override;

    // Handlers of the session manager's events.
    void ResetMode();
    void OnHideAllUIs();
    void OnStopAudio() {}

    // The panel's info button: asks the info overlay for page indexNum.
    void OnClickOverlay();
    static sl::Event<int>& OverlayPageRequested();
    // The card's cutaway view (absent on cards without one).
    bool IsCutawayOpen() const;
    bool IsCutawayAnimating() const;
    // Moon and probe cards nearby toggle their miniature by name.
    void GetMoons(const std::string& moonName);
    void GetSatellites(const std::string& satelliteName);
    // The same, shown or hidden as asked rather than toggled (what docking cards use, so that a
    // missed call cannot leave a miniature the wrong way round); and whether the card has one.
    void SetMoonShown(const std::string& moonName, bool shown);
    void SetSatelliteShown(const std::string& satelliteName, bool shown);
    bool HasMoon(const std::string& moonName) const;
    bool HasSatellite(const std::string& satelliteName) const;
    void UnsetMoons();
    // The ring effect of a right placement in orbit mode.
    void EffectPoof();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void StartUp(bool first);
    sl::Routine IELateStart(bool first);
    // What the session's info-layer and orbit-mode broadcasts do to the card's panels.
    void HidePanels();
    void ShowPanels();
    sl::Routine IEEnableDelay();
    sl::Routine IEDelayAnim();
    sl::Routine IEDelayUnhide();
    sl::Routine IEUnhide2();
    void AnimateOnEnable();
    void LerpAngle();
    void ResetReadout();
    void SetReadoutText(float degrees);
    void PopCanvasParent(float fromScale);
    void SetAutorotate(bool enabled);
    CutawayScript* Cutaway() const;
    void Detach();

    sl::Connection resetModes_, hideUis_, stopAudio_; // the session manager's broadcasts
    std::string readout_;
};

} // namespace starlume
