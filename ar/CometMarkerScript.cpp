#include "ar/CometMarkerScript.h"

#include "ar/PlanetsARManager.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/InfoOverlay.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void CometMarkerScript::Start() {
    cometsStats = GetComponent<CometsStats>();
    if (CometsStats* stats = cometsStats.get(); stats && !stats->isAssigned) stats->Assign(this);
    cometCanvas = gameObject()->GetComponentInChildren<CometCanvas>(true);
    if (CometCanvas* panel = cometCanvas.get()) {
        if (panel->subCanvas) miscUIs = {panel->subCanvas};
        mainCanvas = panel->gameObject();
    }
    if (sl::GameObject* t = tail.get()) restRotation_ = t->transform()->localRotation();
    Base::Start();
}

void CometMarkerScript::LateUpdate() {
    sl::GameObject* t = tail.get();
    if (!t || !isCardActive) return;
    PlanetsARManager* manager = PlanetsARManager::Instance();
    sl::GameObject* sun = manager && manager->isSunDetected ? manager->sunCard.get() : nullptr;
    const sl::Vector3 away = sun ? t->transform()->position() - sun->transform()->position() : sl::Vector3{};
    if (away.Magnitude() < 1e-4f) {
        t->transform()->SetLocalRotation(restRotation_);
        return;
    }
    t->transform()->SetRotation(sl::Quaternion::LookRotation(away.Normalized()));
}

void CometMarkerScript::OnClickOverlay(int indexNum) {
    if (InfoOverlay* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayComets(indexNum);
}

void CometMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cometCanvas, cometsStats, radius, tail);
}

} // namespace starlume
