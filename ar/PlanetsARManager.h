#pragma once
// The AR session manager of the card-mode scene. It owns the info layer and orbit mode switches
// that every card obeys and tells the markers of their changes through its events. In single
// mode it sizes the tracked bodies relative to each other; in orbit mode it runs the placement
// game around the Sun card. It also places the AR camera's child for the scene state, scrolls the
// dotted orbit lines and drives the orbit-info list.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace sl {
class GameObject;
}

namespace starlume {

class OrbitInfoPanel;
class PlanetMarkerScript;

class PlanetsARManager : public sl::Behaviour {
    SL_COMPONENT(PlanetsARManager, sl::Behaviour)
public:
    // Set when the manager wakes; absent until a card scene is loaded.
    static PlanetsARManager* Instance();

    sl::Ref<sl::GameObject> arStartPrompt;
    std::vector<sl::Ref<sl::GameObject>> regularObjects, satellitesObjects, cometsObjects, asteroidsObjects,
        moonsObjects, exoplanetsObjects, galaxiesObjects, starsObjects;
    sl::Ref<sl::GameObject> mixedAROverlay;
    // The AR camera's child; markers take their camera from it.
    sl::Ref<sl::GameObject> arCameraChildLeft;
    sl::Ref<sl::GameObject> orbitInfoParent;
    sl::Ref<sl::Image> sunInstruction;
    // Banner shown in orbit mode while the Sun card is out of view; collapses by width.
    sl::Ref<sl::GameObject> orbitModeNotif;
    sl::Ref<sl::GameObject> sunInstructionSubCanvas;
    sl::Ref<sl::Button> orbitToggleButton, infoToggleButton;
    bool isToggleSwitchable = true;
    sl::Ref<sl::GameObject> speedSliderParent;
    sl::Ref<sl::Text> speedText;
    sl::Ref<sl::Toggle> orbitToggle;
    float globalSpeed = 0.005f;
    std::vector<sl::Ref<OrbitInfoPanel>> planetOVerlayInfos;
    std::vector<sl::Ref<sl::GameObject>> orbitOnObjects, orbitOffObjects;
    float currentSunScaling = 0.18f;
    sl::Ref<sl::Text> orbitInstructions;
    bool isInfoOn = true;
    bool isVibrating = false;
    sl::Ref<sl::GameObject> solarSystemRow;
    float vibratingTimer = 0;
    bool isMode2On = false;
    // Whether the panels have been hidden (info layer off, orbit mode) since the session began: a
    // card whose content is built later catches up with what that did to the others.
    bool panelsHiddenOnce = false;
    int planetOrbitsIndex = 0;
    int prevCount = 0;
    float orbitNotifInitWidth = 0;
    bool isSunDetected = false;
    sl::Ref<sl::GameObject> directionalLight;
    sl::Ref<sl::GameObject> sunLight;
    sl::Ref<sl::GameObject> sunCard;
    bool isOnScale = false;
    std::vector<sl::Ref<sl::GameObject>> orbits;
    std::vector<sl::Ref<sl::GameObject>> planetUIs;
    std::vector<sl::Ref<sl::GameObject>> planetText;
    std::vector<sl::Ref<sl::GameObject>> planetIcons;
    // Card object names in the order the planets must be placed.
    std::vector<std::string> planetOrder;
    std::vector<sl::Ref<sl::LineRenderer>> planetCircleRenderers;
    std::vector<sl::Color> planetColors;

    sl::Event<> OnResetMode;
    sl::Event<> OnHideAllUIs;
    sl::Event<> OnOrbitHideAllUIs;
    sl::Event<> OnStopAudio;
    sl::Event<> OnStopUIAnim;
    sl::Event<bool> OnSetScale;

    bool isSpeedGlobal = true; // kept for the scenes; not read
    sl::Ref<sl::Renderer> dottedMat;
    float offset = 0;

    // Makes every content group active.
    void SetContents();
    static void ActivateGameObjectArray(const std::vector<sl::Ref<sl::GameObject>>& objects, bool active);

    // The orbit toggle, the info toggle and the to-scale control.
    void OnSwitchMode();
    void OnHideAllUI();
    void SetPlanetsToScale();

    // The orbit-info list.
    void HighlightOrbitPlanet(int planetIndex);
    void HighlightAllOrbitPlanet();
    void CollapseOrbitPlanet(int planetIndex);

    // Sizes the tracked bodies relative to the largest (also when a cutaway has closed).
    void Resize();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IEDelayedStart();
    sl::Routine IEResetSwitchTime(float newDelayTime);
    void ResetOrbitMode();
    void LeaveOrbitMode();
    void EnterOrbitMode();
    void ShowModeLists(bool orbitMode);
    void CollapseAllInfoPanels();

    void OffsetLineRendererMaterial(float dt);
    void OrbitModeStep();
    void PlaceNearestCard(PlanetMarkerScript& card);
    void SingleModeStep(int trackedCount);
    void ApplyLightChoice();
    void ResizeARObjects(float largestBody, const std::string& largestBodyName);
    void SetBannerWidth(float width, float duration);
    PlanetMarkerScript* SunMarker() const;

    // The tracked planet cards sorted by distance to the Sun card; kept to avoid allocations.
    std::vector<PlanetMarkerScript*> orbitCards_;
    std::string formatScratch_;
};

} // namespace starlume
