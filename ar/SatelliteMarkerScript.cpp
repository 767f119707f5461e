#include "ar/SatelliteMarkerScript.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetDocking.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/InfoOverlay.h"
#include "ar/panels/PanelLookat.h"
#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

constexpr sl::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr sl::Color kCyan{0, 1, 1, 1};

void Show(const sl::Ref<sl::GameObject>& go, bool shown) {
    if (sl::GameObject* g = go.get()) g->SetActive(shown);
}
void Show(const std::vector<sl::Ref<sl::GameObject>>& list, bool shown) {
    for (auto& go : list) Show(go, shown);
}
template <class T> T* At(const std::vector<sl::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
void SetInteractable(const sl::Ref<sl::Button>& button, bool interactable) {
    if (sl::Button* b = button.get()) b->interactable = interactable;
}
bool InfoLayerOn() {
    PlanetsARManager* m = PlanetsARManager::Instance();
    return m && m->isInfoOn;
}
bool SameAngles(sl::Vector3 a, sl::Vector3 b) {
    auto near = [](float x, float y) { return std::abs(sl::mathf::DeltaAngle(x, y)) < 1e-3f; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

} // namespace

void SatelliteMarkerScript::Start() {
    if (PanelLookat* lookat = pivotLookat.get()) lookat->SetEnabled(true);
    if (!satelliteCanvas) satelliteCanvas = gameObject()->GetComponentInChildren<SatelliteCanvas>(true);
    SatelliteCanvas* panel = satelliteCanvas.get();
    if (panel) {
        SetInteractable(panel->infoTabButton, false);
        Show(panel->instrumentsButtonsPanel, false);
    }
    if (sl::GameObject* sub = modelSubPivot.get()) {
        pivotInitpos = sub->transform()->localPosition();
        pivotInitRot = sub->transform()->localEulerAngles();
    }
    satStats = GetComponent<SatelliteStats>();
    if (SatelliteStats* stats = satStats.get(); stats && !stats->isAssigned) stats->AssignValues(panel);
    if (panel) {
        panel->sms = this;
        mainCanvas = panel->gameObject();
        if (instrumentDescriptions.empty()) instrumentDescriptions = panel->instrumentDescriptions;
    }
    Show(instrumentSignals, false);
    Show(voButtons, false);
    Base::Start();
}

int SatelliteMarkerScript::InstrumentCount() const {
    const SatelliteStats* stats = satStats.get();
    return stats ? static_cast<int>(stats->instruments.size()) : 0;
}

void SatelliteMarkerScript::SetTabButtons(bool labelsCurrent) {
    if (SatelliteCanvas* panel = satelliteCanvas.get()) {
        SetInteractable(panel->infoTabButton, !labelsCurrent);
        SetInteractable(panel->instrumentsTabButton, labelsCurrent);
    }
}

void SatelliteMarkerScript::ShowPanelPart(sl::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SatelliteMarkerScript::TurnToRest() {
    if (sl::GameObject* sub = modelSubPivot.get()) {
        sl::tween::LocalRotate(sub->transform(), pivotInitRot, 0.5f);
        sl::tween::LocalMoveY(sub->transform(), pivotInitpos.y, 0.3f);
    }
    if (sl::GameObject* pivot = modelPivot.get()) sl::tween::LocalRotate(pivot->transform(), {0, 0, 0}, 0.5f);
}

void SatelliteMarkerScript::TurnToInstrument(int instrumentIndex, float duration) {
    sl::GameObject* sub = modelSubPivot.get();
    if (!sub || instrumentIndex < 0 || instrumentIndex >= InstrumentCount()) return;
    const auto& angle = satStats->instruments[static_cast<std::size_t>(instrumentIndex)].rotationAngle;
    const sl::Vector3 euler{angle.x, angle.y, angle.z};
    if (!SameAngles(sub->transform()->localEulerAngles(), euler))
        sl::tween::LocalRotate(sub->transform(), euler, duration);
}

// The labels tab as it stands when current: the model back at rest, facing the camera again.
void SatelliteMarkerScript::ShowLabelsTab() {
    SetTabButtons(true);
    if (PanelLookat* lookat = pivotLookat.get()) lookat->SetEnabled(false);
    TurnToRest();
    if (SatelliteCanvas* panel = satelliteCanvas.get()) {
        Show(panel->instrumentsButtonsPanel, false);
        Show(panel->labelsPanel, true);
    }
}

void SatelliteMarkerScript::ShowInstrumentsTab() {
    SetTabButtons(false);
    if (SatelliteCanvas* panel = satelliteCanvas.get()) {
        Show(panel->instrumentsButtonsPanel, true);
        Show(panel->labelsPanel, false);
        Show(panel->technicalObjects, false);
    }
    TurnToInstrument(0, 0.5f);
    if (sl::GameObject* sub = modelSubPivot.get()) sl::tween::LocalMoveY(sub->transform(), 0, 0.5f);
}

void SatelliteMarkerScript::OnMarkerEnable() {
    isCardActive = true;
    isCardTracked = true;
    if (InfoLayerOn()) {
        ShowMiscUIs(true);
        if (isLabelsPanel) {
            ShowLabelsTab();
            if (gameObject()->activeInHierarchy()) {
                StartRoutine("IEDelayUnhide", IEDelayUnhide());
                StartRoutine("IEDelayLookat", IEDelayLookat());
            }
        } else {
            ShowInstrumentsTab();
        }
    }
    UiAudioManager::Play(0);
}

void SatelliteMarkerScript::OnMarkerDisable() {
    isCardActive = false;
    isCardTracked = false;
    ShowMiscUIs(false);
    // The panel and its instrument signals go with the lost card, as every card's panel does.
    DisableCanvas();
    Show(instrumentSignals, false);
}

void SatelliteMarkerScript::OnHideAllUIs() {
    SatelliteCanvas* panel = satelliteCanvas.get();
    if (InfoLayerOn()) {
        if (isCardTracked) {
            if (panel) panel->gameObject()->SetActive(true);
            ShowMiscUIs(true);
        }
        if (!isLabelsPanel) return;
        SetTabButtons(true);
        if (PanelLookat* lookat = pivotLookat.get()) lookat->SetEnabled(false);
        if (panel) {
            Show(panel->instrumentsButtonsPanel, false);
            Show(panel->labelsPanel, true);
            Show(panel->technicalObjects, true);
        }
        if (gameObject()->activeInHierarchy()) StartRoutine("IEDelayLookat", IEDelayLookat());
        return;
    }
    if (panel) panel->gameObject()->SetActive(false);
    ShowMiscUIs(false);
    Show(instrumentSignals, false);
}

sl::Routine SatelliteMarkerScript::IEDelayUnhide() {
    co_await sl::WaitSeconds(0.5);
    if (isCardActive)
        if (SatelliteCanvas* panel = satelliteCanvas.get()) Show(panel->technicalObjects, true);
}

sl::Routine SatelliteMarkerScript::IEDelayLookat() {
    if (sl::GameObject* pivot = modelPivot.get())
        if (sl::Transform* c = cam.get()) sl::tween::Rotate(pivot->transform(), c->eulerAngles(), 0.5f);
    co_await sl::WaitSeconds(0.5);
    if (PanelLookat* lookat = pivotLookat.get()) lookat->SetEnabled(true);
}

void SatelliteMarkerScript::OnSwitchToInstruments() {
    if (!isButtonClickable) return;
    Show(instrumentSignals, false);
    Show(voButtons, false);
    SatelliteCanvas* panel = satelliteCanvas.get();
    if (isLabelsPanel) {
        isLabelsPanel = false;
        ShowInstrumentsTab();
        if (panel) {
            for (auto& text : panel->instrumentButtonTexts)
                if (sl::Text* t = text.get()) t->color = kGrey;
            if (sl::Text* name = panel->instrumentName.get()) name->text.clear();
            if (sl::Text* description = panel->instrumentDescription.get()) description->text.clear();
        }
        OnClickInstrument(0);
    } else {
        isLabelsPanel = true;
        ShowLabelsTab();
        if (gameObject()->activeInHierarchy()) StartRoutine("IEDelayLookat", IEDelayLookat());
    }
    isButtonClickable = false;
    buttonCooldownTimer = 0;
}

void SatelliteMarkerScript::OnClickInstrument(int instrumentIndex) {
    // A probe without instruments, or an index past them, has nothing to show.
    if (instrumentIndex < 0 || instrumentIndex >= InstrumentCount()) return;
    if (!instrumentSignals.empty()) {
        Show(instrumentSignals, false);
        if (sl::GameObject* signal = At(instrumentSignals, instrumentIndex)) signal->SetActive(true);
    }
    TurnToInstrument(instrumentIndex, 0.5f);
    if (SatelliteCanvas* panel = satelliteCanvas.get()) {
        for (std::size_t i = 0; i < panel->instrumentButtonTexts.size(); ++i)
            if (sl::Text* t = panel->instrumentButtonTexts[i].get())
                t->color = static_cast<int>(i) == instrumentIndex ? kCyan : kGrey;
        if (sl::Text* name = panel->instrumentName.get()) {
            name->gameObject()->SetActive(false);
            name->text = satStats->instruments[static_cast<std::size_t>(instrumentIndex)].instrumentName;
            name->gameObject()->SetActive(true);
        }
    }
    if (!voButtons.empty()) {
        Show(voButtons, false);
        if (sl::GameObject* button = At(voButtons, instrumentIndex)) button->SetActive(true);
    }
    for (std::size_t i = 0; i < instrumentDescriptions.size(); ++i)
        if (sl::GameObject* description = instrumentDescriptions[i].get()) {
            const float s = static_cast<int>(i) == instrumentIndex ? 1.f : 0.f;
            description->transform()->SetLocalScale({s, s, s});
        }
}

void SatelliteMarkerScript::FixedUpdate() {
    if (!isButtonClickable) {
        buttonCooldownTimer += sl::Service<sl::Time>().fixedDeltaTime;
        if (buttonCooldownTimer > kTabCooldown) {
            buttonCooldownTimer = 0;
            isButtonClickable = true;
        }
    }
    if (isCardActive) FindClosestPlanet();
}

void SatelliteMarkerScript::FindClosestPlanet() {
    if (isSatelliteActivated && (!dockedTo_ || !dockedTo_->GetIsCardActive())) DeactivateSatellite();
    GlobalARManager* monitor = GlobalARManager::instance();
    if (!monitor || monitor->planetActiveTrackables.empty()) return;
    const sl::Vector3 at = transform()->position();
    PlanetMarkerScript* planet =
        DockingCandidate(*monitor, targetPlanet, gameObject()->name(), Miniatures::Satellites, at);
    tempPlanetMarker = planet;
    const bool near = planet && WithinDockingDistance(*planet, at);
    if (isSatelliteActivated && (!near || dockedTo_.get() != planet)) DeactivateSatellite();
    if (near && !isSatelliteActivated) ActivateSatellite();
}

void SatelliteMarkerScript::ActivateSatellite() {
    isSatelliteActivated = true;
    if (sl::GameObject* pivot = modelPivot.get()) {
        sl::tween::Kill(pivot->transform());
        pivot->transform()->SetLocalScale({1, 1, 1});
        sl::tween::Scale(pivot->transform(), 0.3f, 0.3f)->SetEase(sl::Ease::OutBounce);
    }
    dockedTo_ = tempPlanetMarker;
    if (PlanetMarkerScript* planet = dockedTo_.get()) planet->SetSatelliteShown(gameObject()->name(), true);
}

void SatelliteMarkerScript::DeactivateSatellite() {
    isSatelliteActivated = false;
    if (sl::GameObject* pivot = modelPivot.get()) {
        sl::tween::Kill(pivot->transform());
        pivot->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
        sl::tween::Scale(pivot->transform(), 1.f, 0.3f)->SetEase(sl::Ease::OutBounce);
    }
    if (PlanetMarkerScript* planet = dockedTo_.get()) planet->SetSatelliteShown(gameObject()->name(), false);
    dockedTo_.reset();
}

void SatelliteMarkerScript::DisableCanvasAndPointers() {
    Show(pointerParent, false);
    DisableCanvas();
}

void SatelliteMarkerScript::EnableCanvasAndPointers() {
    Show(pointerParent, true);
    EnableCanvas();
}

void SatelliteMarkerScript::OnClickOverlay(int indexNum) {
    if (InfoOverlay* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlaySatellites(indexNum);
}

void SatelliteMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, size, pointerParent, voButtons, instrumentDescriptions, pivotInitpos, pivotInitRot, isCardTracked,
              targetPlanet, tempPlanetMarker, isLabelsPanel, instrumentSignals, modelPivot, modelSubPivot, pivotLookat,
              buttonCooldownTimer, isButtonClickable, satelliteCanvas, satStats, isSatelliteActivated, satelliteCircle);
}

} // namespace starlume
