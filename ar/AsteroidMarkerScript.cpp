#include "ar/AsteroidMarkerScript.h"

#include "ar/panels/CardPanelFillers.h"
#include "ar/panels/InfoOverlay.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void AsteroidMarkerScript::Start() {
    asteroidStats = GetComponent<AsteroidStats>();
    if (AsteroidStats* stats = asteroidStats.get(); stats && !stats->isAssigned) stats->Assign(this);
    asteroidCanvas = gameObject()->GetComponentInChildren<AsteroidCanvas>(true);
    if (AsteroidCanvas* panel = asteroidCanvas.get()) {
        if (panel->subCanvas) miscUIs = {panel->subCanvas};
        mainCanvas = panel->gameObject();
    }
    Base::Start();
}

void AsteroidMarkerScript::OnClickOverlay(int indexNum) {
    if (InfoOverlay* overlay = InfoOverlay::Instance()) overlay->SetInfoOverlayAsteroids(indexNum);
}

void AsteroidMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, asteroidCanvas, asteroidStats);
}

} // namespace starlume
