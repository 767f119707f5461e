#include "ar/StarsMarkerScript.h"

#include "ar/PlanetsARManager.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/InfoOverlay.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void StarsMarkerScript::Start() {
    starStats = GetComponent<StarStats>();
    if (StarStats* stats = starStats.get(); stats && !stats->isAssigned) stats->Assign(this); // radius in km
    starCanvas = gameObject()->GetComponentInChildren<StarCanvas>(true);
    if (StarCanvas* panel = starCanvas.get()) {
        if (panel->subCanvas) miscUIs = {panel->subCanvas};
        mainCanvas = panel->gameObject();
    }
    Base::Start();
}

void StarsMarkerScript::ShowPanel(bool shown) {
    // Only a card in view shows its panel: an unseen card's panel would take the taps and
    // pinches meant for the cards and the orbit mode around it.
    if (shown && !isCardActive) return;
    if (StarCanvas* panel = starCanvas.get())
        if (sl::GameObject* main = panel->mainCanvas.get()) main->SetActive(shown);
    ShowMiscUIs(shown);
}

void StarsMarkerScript::OnHideAllUIs() {
    PlanetsARManager* manager = PlanetsARManager::Instance();
    ShowPanel(manager && manager->isInfoOn);
}

sl::Routine StarsMarkerScript::IEDelayUnhide() {
    co_await sl::WaitSeconds(0.3);
    ShowPanel(true);
}

void StarsMarkerScript::OnClickOverlay(int indexNum) {
    if (InfoOverlay* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayStars(indexNum);
}

void StarsMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, solarMass, radius, modelPivot, starCanvas, starStats);
}

} // namespace starlume
