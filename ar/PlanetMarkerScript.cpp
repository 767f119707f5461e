#include "ar/PlanetMarkerScript.h"

#include <algorithm>
#include <cstdio>

#include "ar/GlobalARManager.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/PlanetAutorotate.h"
#include "ar/PlanetsARManager.h"
#include "ar/SpeedSlider.h"
#include "ar/TrackerCanvas.h"
#include "ar/cutaway/CutawayScript.h"
#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

using State = GlobalARManager::SceneState;

// The readout window: the sweep reaches the tilt in this many physics steps.
constexpr int kSweepSteps = 60;

void Show(const sl::Ref<sl::GameObject>& go, bool shown) {
    if (sl::GameObject* g = go.get()) g->SetActive(shown);
}
void Show(const std::vector<sl::Ref<sl::GameObject>>& list, bool shown) {
    for (auto& go : list) Show(go, shown);
}
template <typename C> void ShowObjectOf(const sl::Ref<C>& c, bool shown) {
    if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
}
template <typename C> void Enable(const sl::Ref<C>& c, bool enabled) {
    if (C* comp = c.get()) comp->SetEnabled(enabled);
}
bool InOrbitMode() {
    PlanetsARManager* m = PlanetsARManager::Instance();
    return m && m->isMode2On;
}

} // namespace

void PlanetMarkerScript::Start() { StartUp(true); }

void PlanetMarkerScript::StartUp(bool first) {
    isUIActive = false;
    isSunCard = gameObject()->name() == "Sun";
    if (isSunCard) {
        Show(orbitsCanvas, true);
        Show(orbitOnObjects, false);
    }
    StartRoutine("IELateStart", IELateStart(first));
}

void PlanetMarkerScript::Restart() {
    StartUp(false);
    ResetMode();
    OnHideAllUIs();
}

sl::Routine PlanetMarkerScript::IELateStart(bool first) {
    while (!PlanetsARManager::Instance()) co_await sl::NextFrame();
    PlanetsARManager* manager = PlanetsARManager::Instance();
    State state = GlobalARManager::CurrentState();
    if (state == State::AR || state == State::Mixed) {
        Detach(); // a restart attaches to the new manager only
        resetModes_ = manager->OnResetMode.Connect([this] { ResetMode(); });
        hideUis_ = manager->OnHideAllUIs.Connect([this] { OnHideAllUIs(); });
        stopAudio_ = manager->OnStopAudio.Connect([this] { OnStopAudio(); });
        // A card built after the session hid the panels (info layer off, orbit mode) hides its own,
        // and shows them again if the session has since shown them, as the session's broadcasts
        // did to the cards built before it. (A restart is followed by the current one anyway.)
        if (first && manager->panelsHiddenOnce) {
            HidePanels();
            if (manager->isInfoOn && !manager->isMode2On) ShowPanels();
        }
    }
    if (sl::Canvas* c = mainCanvas.get()) trackerCanvas = c->GetComponent<TrackerCanvas>();

    if (isSunCard) {
        manager->orbits = orbits;
        manager->planetCircleRenderers = planetCircleRenderers;
        manager->HighlightAllOrbitPlanet();
        manager->sunCard = gameObject();
        manager->sunInstruction = sunInstructions.get() ? sunInstructions->GetComponent<sl::Image>() : nullptr;
        manager->sunInstructionSubCanvas = sunInstructionsSubCanvas;
        manager->orbitInstructions = orbitInstructions;
        manager->sunLight = sunLight;
        // Appended once: a restart must not list the same objects twice.
        for (auto& go : orbitOnObjects)
            if (std::find(manager->orbitOnObjects.begin(), manager->orbitOnObjects.end(), go) ==
                manager->orbitOnObjects.end())
                manager->orbitOnObjects.push_back(go);
    } else {
        Show(xPlane, false);
        Show(checkPlane, false);
    }
    if (sl::GameObject* ring = effectRingExplode.get()) ring->transform()->SetLocalScale({0, 0, 0});
    angleInterval = tiltAngle / static_cast<float>(kSweepSteps);
    angleFillAmount = angleInterval / 360.f;
    Show(miniMoon, false);
    Show(miniSatellite, false);
    if (sl::GameObject* child = manager->arCameraChildLeft.get()) cam = child->transform();
}

void PlanetMarkerScript::OnMarkerEnable() {
    if (isSunCard) Show(sunInstructionsSubCanvas, true);
    PlanetsARManager* manager = PlanetsARManager::Instance();
    if (!manager) return;
    if (isSunCard && manager->isMode2On) Show(untrackableUIs, true);

    const bool active = gameObject()->activeInHierarchy();
    if (!isOrbitActivated && manager->isInfoOn && !manager->isMode2On) {
        if (sl::Transform* root = canvasParent.get()) root->gameObject()->SetActive(true);
        sl::Canvas* panel = mainCanvas.get();
        if (panel && panel->gameObject()->activeInHierarchy() && active) StartRoutine("IEEnableDelay", IEEnableDelay());
        Enable(refreshingCanvas, true);
        if (active) {
            AnimateOnEnable();
            UiAudioManager::Play(0);
        }
    }
    // The punch follows the intro's reset of the tilt pivot, which stops the pivot's tweens, so
    // that every found card punches, with or without its panel.
    if (sl::GameObject* tilt = tiltPivot.get())
        sl::tween::PunchScale(tilt->transform(), {1.2f, 1.2f, 1.2f}, 0.3f, 10, 1);

    isCardActive = true;
    if (active) UiAudioManager::Play(0);

    GlobalARManager* monitor = GlobalARManager::instance();
    if (!monitor || monitor->planetActiveTrackables.empty())
        if (SpeedSlider* speed = SpeedSlider::Instance())
            if (sl::Slider* s = speed->slider.get()) s->SetValue(speedSliderDefault);
}

sl::Routine PlanetMarkerScript::IEEnableDelay() {
    ShowObjectOf(mainCanvas, false);
    ShowObjectOf(refreshingCanvas, false);
    co_await sl::WaitSeconds(0.2);
    PopCanvasParent(0.8f);
    Enable(refreshingCanvas, true);
    ShowObjectOf(refreshingCanvas, true);
    isUIActive = true;
}

void PlanetMarkerScript::AnimateOnEnable() {
    isIntroAnimating = false;
    if (sl::GameObject* tilt = tiltPivot.get()) {
        sl::tween::Kill(tilt->transform());
        tilt->transform()->SetLocalEulerAngles({0, -90, 0});
    }
    ResetReadout();
    if (TrackerCanvas* readout = trackerCanvas.get())
        if (sl::Text* t = readout->angleText.get()) t->text = "0";
    StopRoutine("IEDelayAnim");
    if (gameObject()->activeInHierarchy()) StartRoutine("IEDelayAnim", IEDelayAnim());
}

sl::Routine PlanetMarkerScript::IEDelayAnim() {
    co_await sl::WaitSeconds(1.0);
    isIntroAnimating = true;
    for (int i = 0; i < kSweepSteps; ++i) co_await sl::WaitFixedStep();
    isIntroAnimating = false;
    Enable(mainCanvas, true);
    PopCanvasParent(0.9f);
    PlanetsARManager* manager = PlanetsARManager::Instance();
    if (manager && manager->isInfoOn) {
        ShowObjectOf(mainCanvas, true);
        ShowObjectOf(refreshingCanvas, true);
    }
    if (CutawayScript* cut = Cutaway(); cut && cut->IsOpen()) cut->GetDefaultInterior();
    if (gameObject()->activeInHierarchy()) UiAudioManager::Play(6);
    if (sl::Transform* root = canvasParent.get()) root->gameObject()->SetActive(!InOrbitMode());
}

void PlanetMarkerScript::FixedUpdate() {
    if (isIntroAnimating) LerpAngle();
}

void PlanetMarkerScript::LerpAngle() {
    angleAmount = std::clamp(angleAmount + angleInterval, 0.f, std::max(tiltAngle, 0.f));
    const float fullArc = std::max(tiltAngle, 0.f) / 360.f;
    if (TrackerCanvas* readout = trackerCanvas.get()) {
        for (sl::Image* arc : {readout->redAngle.get(), readout->redAngle2.get()})
            if (arc) arc->fillAmount = std::clamp(arc->fillAmount + angleFillAmount, 0.f, fullArc);
    }
    if (sl::GameObject* tilt = tiltPivot.get()) tilt->transform()->SetLocalEulerAngles({angleAmount, -90, 0});
    SetReadoutText(angleAmount);
}

void PlanetMarkerScript::SetReadoutText(float degrees) {
    TrackerCanvas* readout = trackerCanvas.get();
    sl::Text* text = readout ? readout->angleText.get() : nullptr;
    if (!text) return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04.1f\u00b0", static_cast<double>(degrees));
    text->text.assign(buffer);
}

void PlanetMarkerScript::ResetReadout() {
    angleAmount = 0;
    if (TrackerCanvas* readout = trackerCanvas.get()) {
        if (sl::Image* a = readout->redAngle.get()) a->fillAmount = 0;
        if (sl::Image* b = readout->redAngle2.get()) b->fillAmount = 0;
    }
}

void PlanetMarkerScript::PopCanvasParent(float fromScale) {
    sl::Transform* root = canvasParent.get();
    if (!root) return;
    root->SetLocalScale({fromScale, fromScale, fromScale});
    sl::tween::Scale(root, 1.f, 0.3f)->SetEase(sl::Ease::OutBounce);
}

void PlanetMarkerScript::OnMarkerDisable() {
    if (isSunCard) Show(sunInstructionsSubCanvas, false);
    if (PlanetsARManager* manager = PlanetsARManager::Instance()) {
        if (sl::Transform* root = canvasParent.get()) root->gameObject()->SetActive(false);
        if (isSunCard && manager->isMode2On) Show(untrackableUIs, false);
    }
    Enable(mainCanvas, false);
    Enable(refreshingCanvas, false);
    StopRoutine("IEDelayAnim");
    StopRoutine("IEUnhide2");
    // A card lost within the panel's pop-in delay must not count its panel as shown, nor keep
    // sweeping its readout while out of view.
    StopRoutine("IEEnableDelay");
    isIntroAnimating = false;
    isUIActive = false;
    isCardActive = false;
    UnsetMoons();
}

void PlanetMarkerScript::UnsetMoons() {
    Show(miniMoon, false);
    for (auto& moon : indieMoonMarkers)
        if (IndieMoonMarkerScript* m = moon.get()) m->DeactivateAllMoon();
}

void PlanetMarkerScript::ResetMode() {
    isOrbitActivated = false;
    if (sl::Transform* p = pivot.get()) p->gameObject()->SetActive(true);
    Show(xPlane, false);
    Show(checkPlane, false);
    if (InOrbitMode())
        if (CutawayScript* cut = Cutaway()) {
            cut->SetAnimating(false);
            cut->OnCutAwayOff();
        }
}

void PlanetMarkerScript::SetAutorotate(bool enabled) {
    if (sl::GameObject* sub = subPivot.get())
        if (auto* autorotate = sub->GetComponent<PlanetAutorotate>()) autorotate->SetEnabled(enabled);
}

void PlanetMarkerScript::OnHideAllUIs() {
    PlanetsARManager* manager = PlanetsARManager::Instance();
    const bool infoOn = manager && manager->isInfoOn;
    const bool orbitMode = manager && manager->isMode2On;
    if (!infoOn || orbitMode) HidePanels();
    else ShowPanels();
}

void PlanetMarkerScript::HidePanels() {
    if (sl::Transform* root = canvasParent.get()) root->gameObject()->SetActive(false);
    ShowObjectOf(mainCanvas, false);
    ShowObjectOf(refreshingCanvas, false);
    Show(miscUIs, false);
    SetAutorotate(false);
    if (sl::GameObject* sub = subPivot.get()) {
        sl::tween::Kill(sub->transform());
        sl::tween::LocalRotate(sub->transform(), {0, 0, 0}, 0.3f);
    }
    if (CutawayScript* cut = Cutaway()) cut->RevertColors();
}

void PlanetMarkerScript::ShowPanels() {
    // Only a card in view shows its panel again: an unseen Sun card's orbit views would stay up.
    if (sl::Transform* root = canvasParent.get()) root->gameObject()->SetActive(isCardActive);
    if (sl::Transform* c = cam.get())
        if (sl::GameObject* sub = subPivot.get()) sl::tween::Rotate(sub->transform(), c->eulerAngles(), 0.3f);
    if (sl::Transform* m = model.get()) sl::tween::LocalRotate(m, {0, 0, 0}, 0.3f);
    const bool active = gameObject()->activeInHierarchy();
    if (isUIActive) {
        if (active) StartRoutine("IEDelayUnhide", IEDelayUnhide());
        return;
    }
    SetAutorotate(true);
    ShowObjectOf(refreshingCanvas, true);
    Show(miscUIs, true);
    if (isCardActive && active) StartRoutine("IEUnhide2", IEUnhide2());
}

sl::Routine PlanetMarkerScript::IEDelayUnhide() {
    co_await sl::WaitSeconds(0.3);
    ShowObjectOf(mainCanvas, true);
    ShowObjectOf(refreshingCanvas, true);
    Show(miscUIs, true);
    PopCanvasParent(0.8f);
    if (GlobalARManager::CurrentState() == State::AR) SetAutorotate(true);
    if (CutawayScript* cut = Cutaway(); cut && cut->IsOpen()) cut->GetDefaultInterior();
}

sl::Routine PlanetMarkerScript::IEUnhide2() {
    if (sl::GameObject* tilt = tiltPivot.get()) sl::tween::LocalRotate(tilt->transform(), {0, -90, 0}, 0.3f);
    ResetReadout();
    ShowObjectOf(mainCanvas, false);
    if (TrackerCanvas* readout = trackerCanvas.get())
        if (sl::Text* t = readout->angleText.get()) t->text = "0\u00b0";
    co_await sl::WaitSeconds(0.7);

    Enable(refreshingCanvas, true);
    ShowObjectOf(refreshingCanvas, true);
    Show(miscUIs, true);
    PopCanvasParent(0.8f);
    isIntroAnimating = true;
    for (int i = 0; i < kSweepSteps; ++i) co_await sl::WaitFixedStep();

    isIntroAnimating = false;
    co_await sl::WaitSeconds(0.2);

    PlanetsARManager* manager = PlanetsARManager::Instance();
    if (manager && manager->isInfoOn) {
        PopCanvasParent(0.8f);
        Enable(mainCanvas, true);
        ShowObjectOf(mainCanvas, true);
        isUIActive = true;
    } else {
        Enable(refreshingCanvas, false);
        ShowObjectOf(refreshingCanvas, false);
    }
}

void PlanetMarkerScript::EffectPoof() {
    sl::GameObject* ring = effectRingExplode.get();
    if (!ring) return;
    ring->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    sl::tween::Scale(ring->transform(), 0.4f, 0.3f);
    if (auto* sprite = ring->GetComponent<sl::SpriteRenderer>()) {
        sprite->color = sl::Color::White();
        sl::tween::Fade(sprite, 0.f, 0.3f);
    }
}

namespace {
enum class Miniature { Toggle, Show, Hide };

void SetMiniature(const std::vector<sl::Ref<sl::GameObject>>& minis, const std::string& name, Miniature what,
                  bool resetParent) {
    for (auto& ref : minis) {
        sl::GameObject* mini = ref.get();
        if (!mini || mini->name() != name) continue;
        const bool show = what == Miniature::Toggle ? !mini->activeSelf() : what == Miniature::Show;
        if (!show) {
            mini->SetActive(false);
            continue;
        }
        if (mini->activeSelf()) continue; // already shown: no second pop
        mini->SetActive(true);
        sl::tween::Kill(mini->transform());
        mini->transform()->SetLocalScale({0, 0, 0});
        sl::tween::Scale(mini->transform(), 1.f, 0.3f)->SetEase(sl::Ease::OutBounce);
        if (resetParent)
            if (sl::Transform* parent = mini->transform()->parent()) parent->SetLocalEulerAngles({0, 0, 0});
    }
}

bool HasMiniature(const std::vector<sl::Ref<sl::GameObject>>& minis, const std::string& name) {
    return std::any_of(minis.begin(), minis.end(), [&](const auto& m) { return m.get() && m->name() == name; });
}
} // namespace

void PlanetMarkerScript::GetMoons(const std::string& moonName) {
    SetMiniature(miniMoon, moonName, Miniature::Toggle, true);
}

void PlanetMarkerScript::GetSatellites(const std::string& satelliteName) {
    SetMiniature(miniSatellite, satelliteName, Miniature::Toggle, false);
}

void PlanetMarkerScript::SetMoonShown(const std::string& moonName, bool shown) {
    SetMiniature(miniMoon, moonName, shown ? Miniature::Show : Miniature::Hide, true);
}

void PlanetMarkerScript::SetSatelliteShown(const std::string& satelliteName, bool shown) {
    SetMiniature(miniSatellite, satelliteName, shown ? Miniature::Show : Miniature::Hide, false);
}

bool PlanetMarkerScript::HasMoon(const std::string& moonName) const { return HasMiniature(miniMoon, moonName); }

bool PlanetMarkerScript::HasSatellite(const std::string& satelliteName) const {
    return HasMiniature(miniSatellite, satelliteName);
}

void PlanetMarkerScript::OnClickOverlay() { OverlayPageRequested().Raise(indexNum); }

sl::Event<int>& PlanetMarkerScript::OverlayPageRequested() {
    return sl::WorldLocal<struct OverlayPageRequests, sl::Event<int>>();
}

sl::GameObject* PlanetMarkerScript::GetCanvas() {
    sl::Transform* root = canvasParent.get();
    return root ? root->gameObject() : nullptr;
}

void PlanetMarkerScript::DisableCanvas() {
    if (sl::GameObject* root = GetCanvas()) root->SetActive(false);
    Show(pointerParent, false);
}

void PlanetMarkerScript::EnableCanvas() {
    if (sl::GameObject* root = GetCanvas()) root->SetActive(true);
    Show(pointerParent, true);
}

CutawayScript* PlanetMarkerScript::Cutaway() const { return GetComponent<CutawayScript>(); }

bool PlanetMarkerScript::IsCutawayOpen() const {
    CutawayScript* cut = Cutaway();
    return cut && cut->IsOpen();
}

bool PlanetMarkerScript::IsCutawayAnimating() const {
    CutawayScript* cut = Cutaway();
    return cut && cut->IsAnimating();
}

void PlanetMarkerScript::Detach() {
    resetModes_.Disconnect();
    hideUis_.Disconnect();
    stopAudio_.Disconnect();
}

void PlanetMarkerScript::OnDestroy() { Detach(); }

void PlanetMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, relativeSizeText, orbitOnObjects, planetCircleRenderers, isSunCard, speedSliderDefault, orbitsCanvas,
              sunLight, sunInstructions, sunInstructionsSubCanvas, orbits, indieMoonMarkers, pointerParent,
              gridProjector, isInitialized, orbitInstructions, miniSatellite, miniMoon, indexNum, isUIActive,
              angleFillAmount, isIntroAnimating, particleEffect, tiltPivot, dist, radius, effectRingExplode,
              trackerCanvas, cam, untrackableUIs, subPivot, miscUIs, pivot, model, shadowPivot, canvasParent,
              isOrbitActivated, mainCanvas, refreshingCanvas, xPlane, checkPlane, tiltAngle, angleAmount, angleInterval,
              tiltSpeed, isCardActive);
}

} // namespace starlume
