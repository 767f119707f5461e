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
} // namespace

void CardTurns::CatchUp(sl::GameObject& card) const {
    if (steps == 0) return;
    const auto n = static_cast<double>(steps);
    // Only what is active turns: an inactive object's components skip their steps.
    for (RotateScript* body : card.GetComponentsInChildren<RotateScript>(false))
        Turn(body->transform(),
             body->isIndependent ? n * static_cast<double>(body->independentSpeed * body->relativespeed / 360.f * 25.f)
                                 : sessionDegrees * static_cast<double>(body->relativespeed));
    for (RotateScriptOverlay* orbit : card.GetComponentsInChildren<RotateScriptOverlay>(false))
        Turn(orbit->transform(), n * static_cast<double>(orbit->speed));
}

void CardTurns::Inspect(sl::Inspector& in) {
    in.Value("steps", static_cast<double>(steps));
    in.Value("sessionDegrees", sessionDegrees);
}

} // namespace starlume
