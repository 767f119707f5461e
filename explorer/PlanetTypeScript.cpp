/*
 * Enabling the component applies isInner to the whole scene: groups are switched on or off and the
 * titles fade. Both sides are set each time, so the result does not depend on what was showing
 * before. A ring is chosen separately by OnClickPlanet and is cleared by the next enabling.
 */
#include "explorer/PlanetTypeScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

void Show(const sl::Ref<sl::GameObject>& group, bool shown) {
    if (group) group->SetActive(shown);
}

void FadeAll(const std::vector<sl::Ref<sl::Text>>& texts, float alpha) {
    for (const auto& text : texts)
        if (sl::Text* t = text.get()) {
            // Ends an earlier fade so that two do not pull the same alpha at once.
            sl::tween::Kill(t);
            sl::tween::Fade(t, alpha, PlanetTypeScript::kFadeSeconds)->SetUpdate(true);
        }
}

} // namespace

void PlanetTypeScript::HideRings() {
    for (const auto& ring : circleRenderers) Show(ring, false);
}

void PlanetTypeScript::OnEnable() {
    HideRings();
    Show(innerPlanets, isInner);
    Show(innerPlanetsXray, !isInner);
    Show(outerPlanets, !isInner);
    Show(outerPlanetsXray, isInner);
    Show(innerObjects, isInner);
    Show(outerObjects, !isInner);
    FadeAll(innerObjectText, isInner ? 1.f : kDimmed);
    FadeAll(outerObjectText, isInner ? kDimmed : 1.f);
}

void PlanetTypeScript::OnClickPlanet(int index) {
    HideRings();
    // An index outside the list, such as -1, leaves no ring showing.
    if (index >= 0 && index < static_cast<int>(circleRenderers.size()))
        Show(circleRenderers[static_cast<std::size_t>(index)], true);
}

void PlanetTypeScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isInner, innerObjectText, outerObjectText, circleRenderers, innerObjects, outerObjects, innerPlanets,
              innerPlanetsXray, outerPlanets, outerPlanetsXray);
}

} // namespace starlume
