// The session manager's two switches: orbit mode (the orbit toggle) and the info layer (the info
// toggle), each locking both toggles for 0.4 s after use.
#include "ar/GlobalARManager.h"
#include "ar/OrbitInfoPanel.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/ZoomOrbit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"

namespace starlume {
namespace {
using State = GlobalARManager::SceneState;

constexpr const char* kSunCardPath = "Cards/Sun"; // in the menu scene

void TweenSunPivot(PlanetMarkerScript* sun, float scale) {
    sl::Transform* pivot = sun ? sun->pivot.get() : nullptr;
    if (!pivot) return;
    sl::tween::Kill(pivot);
    sl::tween::Scale(pivot, scale, 0.2f);
}
} // namespace

void PlanetsARManager::OnSwitchMode() {
    if (!isToggleSwitchable) return;
    if (isMode2On) LeaveOrbitMode();
    else EnterOrbitMode();
    StopRoutine("IEResetSwitchTime"); // the newest lock decides when the toggles return
    StartRoutine("IEResetSwitchTime", IEResetSwitchTime(0.4f));
    if (GlobalARManager::CurrentState() != State::Mixed)
        if (sl::GameObject* panel = speedSliderParent.get())
            sl::tween::PunchScale(panel->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 1);
}

void PlanetsARManager::LeaveOrbitMode() {
    CollapseAllInfoPanels();
    if (sl::GameObject* banner = orbitModeNotif.get())
        if (sl::RectTransform* rect = banner->rectTransform()) {
            sl::tween::Kill(rect);
            rect->SetSizeDelta({-orbitNotifInitWidth, rect->sizeDelta().y});
        }
    if (sl::GameObject* row = solarSystemRow.get()) sl::tween::LocalMoveY(row->transform(), 600, 0.5f);
    isMode2On = false;
    TweenSunPivot(SunMarker(), 0.4f);
    OnResetMode.Raise();
    ResetOrbitMode();
    ShowModeLists(false);
    OnHideAllUIs.Raise();
}

void PlanetsARManager::EnterOrbitMode() {
    if (sl::GameObject* row = solarSystemRow.get()) {
        sl::tween::Kill(row->transform());
        sl::Vector3 p = row->transform()->localPosition();
        row->transform()->SetLocalPosition({p.x, 600, p.z});
    }
    OnStopUIAnim.Raise();
    // The orbit game plays about the Sun card: its content is built now if it was not yet (its
    // marker then hands the manager its orbit objects).
    if (!sunCard) sl::World::Get().scenes().Find(kSunCardPath);
    if (sl::Image* instruction = sunInstruction.get()) instruction->transform()->SetLocalScale({1, 1, 1});
    PlanetMarkerScript* sun = SunMarker();
    if (sun && sun->IsCutawayAnimating()) return; // the mode stays off while the Sun is being cut open

    HighlightAllOrbitPlanet();
    OnStopAudio.Raise();
    isMode2On = true;
    panelsHiddenOnce = true;
    OnHideAllUIs.Raise();
    TweenSunPivot(sun, currentSunScaling);
    OnResetMode.Raise();
    ResetOrbitMode();
    ShowModeLists(true);
    OnOrbitHideAllUIs.Raise();
}

void PlanetsARManager::ResetOrbitMode() {
    if (ZoomOrbit* zoom = ZoomOrbit::Instance()) zoom->ResetZoom();
    currentSunScaling = 0.4f;
    ActivateGameObjectArray(orbits, false);
    ActivateGameObjectArray(planetUIs, false);
    planetOrbitsIndex = 0;
    if (sl::Text* line = orbitInstructions.get()) line->text = "Track planet #1";
}

void PlanetsARManager::OnHideAllUI() {
    const State state = GlobalARManager::CurrentState();
    sl::GameObject* info = orbitInfoParent.get();
    sl::GameObject* slider = speedSliderParent.get();
    if (isInfoOn) {
        if (info) info->SetActive(false);
        if (slider && (state == State::AR || state == State::Mixed)) slider->SetActive(false);
        isInfoOn = false;
        panelsHiddenOnce = true;
        if (isMode2On) OnOrbitHideAllUIs.Raise();
        else OnHideAllUIs.Raise();
    } else {
        if (slider && state == State::AR) slider->SetActive(true);
        if (info) info->SetActive(true);
        isInfoOn = true;
        if (isMode2On) OnOrbitHideAllUIs.Raise();
        else OnHideAllUIs.Raise();
        if (GlobalARManager* monitor = GlobalARManager::instance();
            monitor && monitor->planetActiveTrackables.size() == 1)
            if (PlanetMarkerScript* only = monitor->planetActiveTrackables[0].get())
                if (sl::Transform* m = only->model.get()) m->SetLocalScale({1, 1, 1});
    }
    StopRoutine("IEResetSwitchTime"); // the newest lock decides when the toggles return
    StartRoutine("IEResetSwitchTime", IEResetSwitchTime(0.4f));
}

sl::Routine PlanetsARManager::IEResetSwitchTime(float newDelayTime) {
    isToggleSwitchable = false;
    for (sl::Button* b : {orbitToggleButton.get(), infoToggleButton.get()})
        if (b) b->interactable = false;
    co_await sl::WaitSeconds(newDelayTime);
    isToggleSwitchable = true;
    for (sl::Button* b : {orbitToggleButton.get(), infoToggleButton.get()})
        if (b) b->interactable = true;
}

void PlanetsARManager::SetPlanetsToScale() {
    OnSetScale.Raise(!isOnScale);
    isOnScale = !isOnScale;
}

} // namespace starlume
