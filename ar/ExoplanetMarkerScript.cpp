#include "ar/ExoplanetMarkerScript.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetAutorotate.h"
#include "ar/PlanetsARManager.h"
#include "ar/RotateScriptOverlay.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/InfoOverlay.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {
using State = GlobalARManager::SceneState;
} // namespace

void ExoplanetMarkerScript::Start() {
    exoplanetStats = GetComponent<ExoplanetsStats>();
    if (ExoplanetsStats* stats = exoplanetStats.get(); stats && !stats->isAssigned) stats->Assign(this);
    exoplanetCanvas = gameObject()->GetComponentInChildren<ExoplanetCanvas>(true);
    if (ExoplanetCanvas* panel = exoplanetCanvas.get()) {
        if (panel->subCanvas) miscUIs = {panel->subCanvas};
        mainCanvas = panel->gameObject();
    }
    Base::Start();
}

void ExoplanetMarkerScript::OnHideAllUIs() {
    Base::OnHideAllUIs();
    PlanetsARManager* manager = PlanetsARManager::Instance();
    if (!(manager && manager->isInfoOn) && GlobalARManager::CurrentState() == State::AR)
        if (RotateScriptOverlay* overlay = rotateScriptOverlay.get()) overlay->SetEnabled(false);
}

sl::Routine ExoplanetMarkerScript::IEDelayUnhide() {
    const bool inAR = GlobalARManager::CurrentState() == State::AR;
    if (inAR)
        if (PlanetAutorotate* pivot = planetAutoRotate.get())
            if (sl::Transform* c = cam.get()) sl::tween::Rotate(pivot->transform(), c->eulerAngles(), 0.3f);
    co_await sl::WaitSeconds(0.3);
    if (isCardActive) ShowMiscUIs(true);
    if (GlobalARManager::CurrentState() != State::AR) co_return;
    if (PlanetAutorotate* pivot = planetAutoRotate.get()) pivot->SetEnabled(true);
    if (RotateScriptOverlay* overlay = rotateScriptOverlay.get()) {
        overlay->SetEnabled(true);
        sl::tween::LocalRotate(overlay->transform(), {0, 0, 0}, 0.2f);
    }
}

void ExoplanetMarkerScript::OnClickOverlay(int indexNum) {
    if (InfoOverlay* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayExoplanet(indexNum);
}

void ExoplanetMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, exoplanetCanvas, exoplanetStats, rotateScriptOverlay);
}

} // namespace starlume
