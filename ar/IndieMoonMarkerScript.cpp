#include "ar/IndieMoonMarkerScript.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetDocking.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/InfoOverlay.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void IndieMoonMarkerScript::Start() {
    moonStats = GetComponent<IndieMoonStats>();
    if (IndieMoonStats* stats = moonStats.get(); stats && !stats->isAssigned) stats->Assign(this);
    moonCanvas = gameObject()->GetComponentInChildren<MoonCanvas>(true);
    if (MoonCanvas* panel = moonCanvas.get()) {
        if (panel->subCanvas) miscUIs = {panel->subCanvas};
        mainCanvas = panel->gameObject();
    }
    if (sl::GameObject* circle = moonCircle.get()) circle->SetActive(false);
    Base::Start();
}

void IndieMoonMarkerScript::FixedUpdate() {
    if (isCardActive) FindClosestPlanet();
}

void IndieMoonMarkerScript::FindClosestPlanet() {
    // A docked planet card that went out of view has hidden its miniature: start over.
    if (isMoonActivated && (!dockedTo_ || !dockedTo_->GetIsCardActive())) DeactivateMoon();
    GlobalARManager* monitor = GlobalARManager::instance();
    if (!monitor || monitor->planetActiveTrackables.empty()) return;
    const sl::Vector3 at = transform()->position();
    PlanetMarkerScript* planet = DockingCandidate(*monitor, targetPlanet, gameObject()->name(), Miniatures::Moons, at);
    tempPlanetMarker = planet;
    const bool near = planet && WithinDockingDistance(*planet, at);
    if (isMoonActivated && (!near || dockedTo_.get() != planet)) DeactivateMoon();
    if (near && !isMoonActivated) ActivateMoon();
}

void IndieMoonMarkerScript::ActivateMoon() {
    PlanetMarkerScript* planet = tempPlanetMarker.get();
    if (sl::GameObject* circle = moonCircle.get()) circle->SetActive(true);
    isMoonActivated = true;
    dockedTo_ = planet;
    if (planet) planet->SetMoonShown(gameObject()->name(), true);
    if (sl::GameObject* h = moonHighlight.get()) h->SetActive(true);
}

void IndieMoonMarkerScript::DeactivateMoon() {
    if (sl::GameObject* circle = moonCircle.get()) circle->SetActive(false);
    isMoonActivated = false;
    if (PlanetMarkerScript* planet = dockedTo_.get()) planet->SetMoonShown(gameObject()->name(), false);
    dockedTo_.reset();
    if (sl::GameObject* h = moonHighlight.get()) h->SetActive(false);
}

void IndieMoonMarkerScript::DeactivateAllMoon() {
    if (sl::GameObject* c = moonCircle.get()) c->SetActive(false);
    if (sl::GameObject* h = moonHighlight.get()) h->SetActive(false);
    isMoonActivated = false;
    dockedTo_.reset();
}

void IndieMoonMarkerScript::OnClickOverlay(int indexNum) {
    if (InfoOverlay* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayMoons(indexNum);
}

void IndieMoonMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, moonHighlight, isMoonActivated, targetPlanet, moonCanvas, moonStats, radius, moonCircle,
              tempPlanetMarker);
}

} // namespace starlume
