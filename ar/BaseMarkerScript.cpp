#include "ar/BaseMarkerScript.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetAutorotate.h"
#include "ar/PlanetsARManager.h"
#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {

using State = GlobalARManager::SceneState;

void BaseMarkerScript::Start() { StartRoutine("IELateStart", IELateStart()); }

void BaseMarkerScript::Restart() { StartRoutine("IELateStart", IELateStart()); }

sl::Routine BaseMarkerScript::IELateStart() {
    while (!PlanetsARManager::Instance()) co_await sl::NextFrame();
    PlanetsARManager* manager = PlanetsARManager::Instance();
    State state = GlobalARManager::CurrentState();
    if ((state == State::AR || state == State::Mixed) && isTrackable) {
        Detach(); // a restart attaches to the new manager only
        hideUis_ = manager->OnHideAllUIs.Connect([this] { OnHideAllUIs(); });
        stopUiAnimations_ = manager->OnStopUIAnim.Connect([this] { OnStopUIAnim(); });
    }
    if (sl::GameObject* child = manager->arCameraChildLeft.get()) cam = sl::Ref<sl::Transform>(child->transform());
}

void BaseMarkerScript::ShowMiscUIs(bool shown) {
    for (auto& ui : miscUIs)
        if (auto* go = ui.get()) go->SetActive(shown);
}

void BaseMarkerScript::OnMarkerEnable() {
    if (auto* manager = PlanetsARManager::Instance(); manager && manager->isInfoOn) ShowMiscUIs(true);
    isCardActive = true;
    UiAudioManager::Play(0);
}

void BaseMarkerScript::OnMarkerDisable() {
    ShowMiscUIs(false);
    isCardActive = false;
    // A lost card's panel goes with it: left up, it would take the taps meant for the panel of
    // the card found next where it stood.
    DisableCanvas();
}

void BaseMarkerScript::OnHideAllUIs() {
    PlanetsARManager* manager = PlanetsARManager::Instance();
    bool infoOn = manager && manager->isInfoOn;
    if (infoOn) {
        if (sl::GameObject* m = model.get()) sl::tween::LocalRotate(m->transform(), {0, 0, 0}, 0.2f);
        if (gameObject()->activeInHierarchy()) StartRoutine("IEDelayUnhide", IEDelayUnhide());
    } else {
        ShowMiscUIs(false);
        if (GlobalARManager::CurrentState() == State::AR)
            if (PlanetAutorotate* pivot = planetAutoRotate.get()) {
                pivot->SetEnabled(false);
                sl::tween::LocalRotate(pivot->transform(), {0, 0, 0}, 0.2f);
            }
    }
}

sl::Routine BaseMarkerScript::IEDelayUnhide() {
    bool inAR = GlobalARManager::CurrentState() == State::AR;
    if (inAR)
        if (PlanetAutorotate* pivot = planetAutoRotate.get())
            if (sl::Transform* c = cam.get()) sl::tween::Rotate(pivot->transform(), c->eulerAngles(), 0.3f);
    co_await sl::WaitSeconds(0.3);
    if (!miscUIs.empty() && isCardActive) ShowMiscUIs(true);
    if (GlobalARManager::CurrentState() == State::AR)
        if (PlanetAutorotate* pivot = planetAutoRotate.get()) pivot->SetEnabled(true);
}

void BaseMarkerScript::OnStopUIAnim() {
    StopRoutine("IEDelayAnim");
    StopRoutine("IEUnhide2");
}

void BaseMarkerScript::DisableCanvas() {
    if (sl::GameObject* c = mainCanvas.get()) c->SetActive(false);
}

void BaseMarkerScript::EnableCanvas() {
    if (sl::GameObject* c = mainCanvas.get()) c->SetActive(true);
}

void BaseMarkerScript::Detach() {
    hideUis_.Disconnect();
    stopUiAnimations_.Disconnect();
}

void BaseMarkerScript::OnDestroy() { Detach(); }

void BaseMarkerScript::Inspect(sl::Inspector& in) {
    SL_FIELDS(in, cam, mainCanvas, model, dist, isTrackable, miscUIs, shadowPivot, isCardActive, planetAutoRotate);
}

} // namespace starlume
