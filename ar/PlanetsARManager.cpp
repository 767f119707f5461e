/*
 * Runs the start-up, per-frame and shutdown work of the card scene's manager. Start puts the scene
 * in single mode and launches a routine that arranges the AR camera for the current scene state
 * and, about two seconds later, readies the orbit banner. Each Update counts the tracked cards,
 * scrolls the dotted lines and hands over to either the orbit-mode or the single-mode step. The
 * step compares the fresh count with prevCount, so prevCount is stored only after it has run.
 * Shared scene objects come from CardSceneLinks, and the scene state from GlobalARManager.
 */
#include "ar/PlanetsARManager.h"

#include "ar/CardSceneLinks.h"
#include "ar/GlobalARManager.h"
#include "ar/OrbitInfoPanel.h"
#include "ar/Settle.h"
#include "ar/SpeedSlider.h"
#include "content/SceneNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {
namespace {
sl::Ref<PlanetsARManager>& TheInstance() { return sl::WorldLocal<PlanetsARManager, sl::Ref<PlanetsARManager>>(); }

using State = GlobalARManager::SceneState;

// Does nothing if either object is absent, so a missing rig leaves the child where it was. The
// local pose is cleared after the parent change because it is measured against the new parent.
void ParentAtZero(sl::GameObject* child, sl::GameObject* parent) {
    if (!child || !parent) return;
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 0});
    child->transform()->SetLocalRotation(sl::Quaternion::Identity());
}

// The viewer rig's object when the stereo viewer is present, else the tracking kit's AR camera.
sl::GameObject* CameraParent(const sl::Ref<sl::GameObject>& preferred) {
    if (sl::GameObject* go = preferred.get()) return go;
    return tracking::TrackingKit::Instance().arCamera.get();
}

// Uses the monitor's list of active trackables when there is a monitor; otherwise it asks each
// target for its status.
int TrackedCardCount() {
    if (GlobalARManager* monitor = GlobalARManager::instance())
        return static_cast<int>(monitor->activeTrackables.size());
    int n = 0;
    for (auto* t : tracking::TrackingKit::Instance().AllTargets()) n += tracking::IsFound(t->status()) ? 1 : 0;
    return n;
}
} // namespace

PlanetsARManager* PlanetsARManager::Instance() { return TheInstance().get(); }

void PlanetsARManager::Awake() {
    TheInstance() = sl::Ref<PlanetsARManager>(this);
    // Room set aside up front so that filling the list in orbit mode rarely has to allocate; it is
    // not a limit on the number of cards.
    orbitCards_.reserve(64);
}

void PlanetsARManager::Start() {
    // Hidden by scale rather than deactivated; IEDelayedStart measures and collapses the banner
    // before it scales it back to 1.
    if (sl::GameObject* banner = orbitModeNotif.get()) banner->transform()->SetLocalScale({0, 0, 0});
    // A light supplied by the shared links replaces the one set on this component; without one,
    // the component's own stays.
    if (sl::GameObject* lights = CardSceneLinks::Shared().directionalLights.get()) directionalLight = lights;
    if (sl::World::Get().scenes().IsLoaded(scene_names::kCombinedAR)) SetContents();
    isInfoOn = true;
    if (auto* speed = GetComponent<SpeedSlider>()) speed->ChangeSpeed();
    ShowModeLists(false);
    CollapseAllInfoPanels();
    // The planet list in its colours from the start, the Sun card's content built or not (its
    // marker does it again as it hands over its orbit circles).
    HighlightAllOrbitPlanet();
    if (sl::GameObject* row = solarSystemRow.get()) sl::tween::LocalMoveY(row->transform(), 600, 0.1f);
    if (gameObject()->activeInHierarchy()) StartRoutine("IEDelayedStart", IEDelayedStart());
}

// Runs in stages: one frame's wait, the camera set-up for the state, two seconds' wait, then the
// banner and speed panel. Objects are looked up again after a wait, since they may have been
// destroyed while the routine was suspended.
sl::Routine PlanetsARManager::IEDelayedStart() {
    co_await sl::NextFrame();
    auto& kit = tracking::TrackingKit::Instance();
    auto& links = CardSceneLinks::Shared();
    switch (GlobalARManager::CurrentState()) {
    case State::VR:
        kit.StopCamera();
        ParentAtZero(arCameraChildLeft.get(), CameraParent(links.eyewearPrimaryCamera));
        kit.SetWorldCenterMode(tracking::WorldCenterMode::Device);
        break;
    case State::Mixed:
        kit.SetWorldCenterMode(tracking::WorldCenterMode::Device);
        ParentAtZero(arCameraChildLeft.get(), CameraParent(links.eyewearPrimaryCamera));
        // With the side panel open, the camera is not started here; the rest of the set-up still
        // happens.
        if (!links.isSidePanelOpen) kit.StartCamera();
        co_await sl::NextFrame();
        ParentAtZero(mixedAROverlay.get(), CameraParent(links.vrCameraObject));
        if (sl::GameObject* child = arCameraChildLeft.get())
            if (auto* canvas = child->GetComponentInChildren<sl::Canvas>(true)) canvas->planeDistance = 0.5f;
        break;
    case State::AR:
    case State::NoTrackerAR:
        if (sl::GameObject* arCam = kit.arCamera.get()) {
            arCam->transform()->SetLocalPosition({0, 0, 0});
            arCam->transform()->SetLocalRotation(sl::Quaternion::Identity());
        }
        ParentAtZero(arCameraChildLeft.get(), CameraParent(links.vrCameraObject));
        if (!links.isSidePanelOpen) kit.StartCamera();
        kit.SetWorldCenterMode(tracking::WorldCenterMode::Device);
        break;
    case State::NonAR: break;
    }
    co_await sl::WaitSeconds(2.0);
    if (sl::GameObject* banner = orbitModeNotif.get()) {
        if (sl::RectTransform* rect = banner->rectTransform()) {
            orbitNotifInitWidth = rect->rect().width; // its width as laid out, whatever its anchors
            // Size delta is added to the span of the anchors, so for a banner stretched across its
            // parent a negative value collapses it: laid out 800 wide with a delta of 0, it gets
            // -800 and ends at width 0. The measured width is kept in orbitNotifInitWidth.
            rect->SetSizeDelta({-orbitNotifInitWidth, rect->sizeDelta().y});
        }
        co_await sl::WaitSeconds(0.1);
        if (sl::GameObject* b = orbitModeNotif.get()) b->transform()->SetLocalScale({1, 1, 1});
    }
    // The state is read afresh, as more than two seconds have passed since the switch above. Only
    // the panel's height changes.
    if (GlobalARManager::CurrentState() == State::AR)
        if (sl::GameObject* panel = speedSliderParent.get()) {
            sl::Vector3 p = panel->transform()->localPosition();
            panel->transform()->SetLocalPosition({p.x, -630, p.z});
        }
}

void PlanetsARManager::Update() {
    GlobalARManager* monitor = GlobalARManager::instance();
    // Returning here leaves prevCount untouched, so a change in the count during loading is
    // noticed by the first step that runs afterwards.
    if (monitor && monitor->isSceneLoading) return;
    State state = GlobalARManager::CurrentState();
    // In these two states nothing below runs: no mode step, line scrolling, vibration timer or
    // speed label.
    if (state == State::VR || state == State::NoTrackerAR) return;

    const float dt = sl::World::Get().time.deltaTime;
    const int tracked = TrackedCardCount();
    OffsetLineRendererMaterial(dt);
    if (isMode2On) OrbitModeStep();
    else SingleModeStep(tracked);
    // Must follow the mode step, which needs the previous frame's count. It is stored in orbit
    // mode too, so single mode later compares against the latest frame.
    prevCount = tracked;

    if (isVibrating) {
        // The timer is not zeroed when the two seconds are up, so whatever sets isVibrating again
        // must also reset it, or the flag drops on the next frame.
        vibratingTimer += dt;
        if (vibratingTimer >= 2.f) isVibrating = false;
    }
    if (sl::Text* label = speedText.get()) {
        const bool revolution = isMode2On && isSunDetected;
        if (revolution) label->gameObject()->SetActive(true);
        const char* wanted = revolution ? "Orbit revolution speed" : "Planet rotation speed";
        // Assigned only when the wording differs, so the text is not rewritten every frame.
        if (label->text != wanted) label->text = wanted;
    }
}

// Moves the texture 0.2 units a second and starts over at 600, after about 3000 seconds, which
// keeps the float small enough for fine steps. The offset goes to the shared material, so other
// renderers using that material scroll as well.
void PlanetsARManager::OffsetLineRendererMaterial(float dt) {
    offset += dt * 0.2f;
    if (offset >= 600.f) offset = 0;
    if (sl::Renderer* r = dottedMat.get())
        if (sl::Material* m = r->sharedMaterial()) m->SetMainTextureOffset({offset, 0});
}

void PlanetsARManager::ApplyLightChoice() {
    // Without a Sun light the general light stays on, so that the scene is never left unlit.
    const bool sunLit = isSunDetected && sunLight.get();
    if (sl::GameObject* general = directionalLight.get()) general->SetActive(!sunLit);
    if (sl::GameObject* sun = sunLight.get()) sun->SetActive(sunLit);
}

void PlanetsARManager::SingleModeStep(int trackedCount) {
    // Lights and sizes are redone only when the count changes, for example from 1 to 2 cards; the
    // fade and the clearing of the text below run on every step.
    if (trackedCount != prevCount) {
        ApplyLightChoice();
        Resize();
    }
    if (sl::Image* instruction = sunInstruction.get()) FadeToward(instruction, 0.f, 0.3f);
    if (sl::Text* line = orbitInstructions.get(); line && !line->text.empty()) line->text.clear();
}

void PlanetsARManager::SetContents() {
    for (auto* group : {&regularObjects, &satellitesObjects, &cometsObjects, &asteroidsObjects, &moonsObjects,
                        &exoplanetsObjects, &galaxiesObjects, &starsObjects})
        ActivateGameObjectArray(*group, true);
}

void PlanetsARManager::ActivateGameObjectArray(const std::vector<sl::Ref<sl::GameObject>>& objects, bool active) {
    for (auto& ref : objects)
        if (sl::GameObject* go = ref.get()) go->SetActive(active);
}

// The orbit-on lists are applied last, so an object listed in both kinds ends up active in orbit
// mode and inactive in single mode.
void PlanetsARManager::ShowModeLists(bool orbitMode) {
    auto& links = CardSceneLinks::Shared();
    ActivateGameObjectArray(orbitOffObjects, !orbitMode);
    ActivateGameObjectArray(links.shellOrbitOffObjects, !orbitMode);
    ActivateGameObjectArray(orbitOnObjects, orbitMode);
    ActivateGameObjectArray(links.shellOrbitOnObjects, orbitMode);
}

void PlanetsARManager::OnDestroy() {
    // IEDelayedStart may have moved these two under a camera object, outside this manager's own
    // hierarchy, so they are destroyed explicitly.
    if (sl::GameObject* child = arCameraChildLeft.get()) sl::Destroy(child);
    if (sl::GameObject* overlay = mixedAROverlay.get()) sl::Destroy(overlay);
    // Cleared only if it still points here, so that a manager which woke later and took the slot
    // keeps it.
    if (TheInstance().get() == this) TheInstance().reset();
}

void PlanetsARManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, arStartPrompt, regularObjects, satellitesObjects, cometsObjects, asteroidsObjects, moonsObjects,
              exoplanetsObjects, galaxiesObjects, starsObjects, mixedAROverlay, arCameraChildLeft, orbitInfoParent,
              sunInstruction, orbitModeNotif, sunInstructionSubCanvas, orbitToggleButton, infoToggleButton,
              isToggleSwitchable, speedSliderParent, speedText, orbitToggle, globalSpeed, planetOVerlayInfos,
              orbitOnObjects, orbitOffObjects, currentSunScaling, orbitInstructions, isInfoOn, isVibrating,
              solarSystemRow, vibratingTimer, isMode2On, planetOrbitsIndex, prevCount, orbitNotifInitWidth,
              isSunDetected, directionalLight, sunLight, sunCard, isOnScale, orbits, planetUIs, planetText, planetIcons,
              planetOrder, planetCircleRenderers, planetColors, isSpeedGlobal, dottedMat, offset);
    in.Field("OnResetMode", OnResetMode.Count());
    in.Field("OnHideAllUIs", OnHideAllUIs.Count());
    in.Field("OnOrbitHideAllUIs", OnOrbitHideAllUIs.Count());
    in.Field("OnStopAudio", OnStopAudio.Count());
    in.Field("OnStopUIAnim", OnStopUIAnim.Count());
    in.Field("OnSetScale", OnSetScale.Count());
}

} // namespace starlume
