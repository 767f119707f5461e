#include "ar/OrbitPlanet.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

using State = GlobalARManager::SceneState;
constexpr float kScaleSeconds = 0.5f;

} // namespace

void OrbitPlanet::Restart() {
    gameObject()->SetActive(true);
    Start();
}

void OrbitPlanet::Start() { StartRoutine("IELateStart", IELateStart()); }

sl::Routine OrbitPlanet::IELateStart() {
    while (!PlanetsARManager::Instance()) co_await sl::NextFrame();
    PlanetsARManager* manager = PlanetsARManager::Instance();
    const State state = GlobalARManager::CurrentState();
    if ((state == State::AR || state == State::Mixed) && !hideUis_.connected())
        hideUis_ = manager->OnOrbitHideAllUIs.Connect([this] { OnHideAllUIs(); });
    if (sl::GameObject* p = pivot.get()) initScale = p->transform()->localScale().x;
    endScale = diameter / kKilometresPerUnit;
    if (!setScale_.connected()) setScale_ = manager->OnSetScale.Connect([this](bool on) { OnSetScale(on); });
    const bool shown = state == State::VR || state == State::NoTrackerAR;
    if (sl::GameObject* circle = circlePointer.get()) circle->SetActive(shown);
    gameObject()->SetActive(shown);
}

void OrbitPlanet::OnHideAllUIs() {
    const PlanetsARManager* manager = PlanetsARManager::Instance();
    const bool infoOn = manager && manager->isInfoOn;
    for (auto& ui : hideableUIs)
        if (sl::GameObject* go = ui.get()) go->SetActive(infoOn);
}

void OrbitPlanet::OnSetScale(bool isTrue) {
    const PlanetsARManager* manager = PlanetsARManager::Instance();
    const bool infoOn = manager && manager->isInfoOn;
    if (sl::GameObject* p = pivot.get()) {
        sl::tween::Kill(p->transform());
        sl::tween::Scale(p->transform(), isTrue ? endScale : initScale, kScaleSeconds);
    }
    if (sl::GameObject* circle = circlePointer.get()) {
        if (isTrue && infoOn) circle->SetActive(true);
        if (!isTrue && !infoOn) circle->SetActive(false);
    }
}

void OrbitPlanet::OnDestroy() {
    hideUis_.Disconnect();
    setScale_.Disconnect();
}

void OrbitPlanet::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, circlePointer, hideableUIs, diameter, endScale, initScale, pivot, isVR);
}

} // namespace starlume
