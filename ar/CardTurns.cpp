#include "ar/CardTurns.h"

#include <cmath>

#include "ar/LocalSpin.h"
#include "ar/PlanetsARManager.h"
#include "ar/RotateScript.h"
#include "ar/RotateScriptOverlay.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

void CardTurns::FixedUpdate() {
    ++steps;
    // As RotateScript turns a body that follows the session's speed.
    if (PlanetsARManager* m = PlanetsARManager::Instance())
        sessionDegrees += static_cast<double>(m->globalSpeed / 360.f * (m->isMode2On ? 5.f : 25.f));
}

namespace {
// A turn of many steps, within one revolution: the angle stays precise.
void Turn(sl::Transform* t, double degrees) { AddLocalYaw(t, static_cast<float>(std::fmod(degrees, 360.0))); }

// Whether the object stands active on its card: what is switched off below the card skipped its
// steps; the card objects as a whole are hidden and shown with the card scene, and this count too.
bool ActiveOnCard(const sl::GameObject& go, const sl::GameObject& card) {
    for (const sl::Transform* t = go.transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t->gameObject() == &card) return true;
    }
    return false;
}
} // namespace

void CardTurns::CatchUp(sl::GameObject& card) const {
    if (steps == 0) return;
    const auto n = static_cast<double>(steps);
    for (RotateScript* body : card.GetComponentsInChildren<RotateScript>(true)) {
        if (!body->enabled() || !ActiveOnCard(*body->gameObject(), card)) continue;
        const double degrees =
            body->isIndependent ? n * static_cast<double>(body->independentSpeed * body->relativespeed / 360.f * 25.f)
                                : sessionDegrees * static_cast<double>(body->relativespeed);
        Turn(body->transform(), degrees);
    }
    for (RotateScriptOverlay* orbit : card.GetComponentsInChildren<RotateScriptOverlay>(true))
        if (orbit->enabled() && ActiveOnCard(*orbit->gameObject(), card))
            Turn(orbit->transform(), n * static_cast<double>(orbit->speed));
}

void CardTurns::Inspect(sl::Inspector& in) {
    in.Value("steps", static_cast<double>(steps));
    in.Value("sessionDegrees", sessionDegrees);
}

} // namespace starlume
