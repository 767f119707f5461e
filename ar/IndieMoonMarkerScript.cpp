#include "ar/IndieMoonMarkerScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void IndieMoonMarkerScript::DeactivateAllMoon() {
    if (sl::GameObject* c = moonCircle.get()) c->SetActive(false);
    if (sl::GameObject* h = moonHighlight.get()) h->SetActive(false);
    isMoonActivated = false;
}

void IndieMoonMarkerScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, moonHighlight, isMoonActivated, targetPlanet, radius, moonCircle);
}

} // namespace starlume
