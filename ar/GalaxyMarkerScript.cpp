#include "ar/GalaxyMarkerScript.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetAutorotate.h"
#include "ar/RotateScriptOverlay.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/InfoOverlay.h"
#include "ar/panels/PanelLookat.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {
using State = GlobalARManager::SceneState;
} // namespace

void GalaxyMarkerScript::Start() {
    galaxiesStats = GetComponent<GalaxiesStats>();
    if (GalaxiesStats* stats = galaxiesStats.get(); stats && !stats->isAssigned) stats->Assign(this);
    galaxyCanvas = gameObject()->GetComponentInChildren<GalaxyCanvas>(true);
    if (GalaxyCanvas* panel = galaxyCanvas.get(); panel && panel->subCanvas) miscUIs = {panel->subCanvas};
    if (PanelLookat* lookat = modelPivotLookAt.get()) lookat->SetEnabled(false);
    if (GalaxyCanvas* panel = galaxyCanvas.get()) mainCanvas = panel->gameObject();
    Base::Start();
}

sl::Routine GalaxyMarkerScript::IEDelayUnhide() {
    if (GlobalARManager::CurrentState() == State::AR)
        if (PlanetAutorotate* pivot = planetAutoRotate.get())
            if (sl::Transform* c = cam.get()) sl::tween::Rotate(pivot->transform(), c->eulerAngles(), 0.3f);
    if (PanelLookat* lookat = modelPivotLookAt.get()) lookat->SetEnabled(false);
    if (sl::GameObject* m = model.get()) sl::tween::LocalRotate(m->transform(), {0, 0, 0}, 0.3f);
    co_await sl::WaitSeconds(0.3);
    if (isCardActive) ShowMiscUIs(true);
    if (GlobalARManager::CurrentState() == State::AR)
        if (PlanetAutorotate* pivot = planetAutoRotate.get()) pivot->SetEnabled(true);
}

void GalaxyMarkerScript::OnClickOverlay(int indexNum) {
    if (InfoOverlay* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayGalaxies(indexNum);
}

void GalaxyMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, galaxyCanvas, galaxiesStats, rotateScriptOverlay, modelPivotLookAt);
}

} // namespace starlume
