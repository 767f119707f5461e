#pragma once
// One half of the planet types scene's switch between the inner (rocky) and the outer (giant)
// planets: enabled, it shows its own group whole and the other as X-ray ghosts, brightens its
// titles and dims the others; a planet button rings its planet.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace starlume {

class PlanetTypeScript : public sl::Behaviour {
    SL_COMPONENT(PlanetTypeScript, sl::Behaviour)
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kDimmed = 0.3f;

    bool isInner = true;
    std::vector<sl::Ref<sl::Text>> innerObjectText, outerObjectText;
    std::vector<sl::Ref<sl::GameObject>> circleRenderers; // one selection ring per planet
    sl::Ref<sl::GameObject> innerObjects, outerObjects, innerPlanets, innerPlanetsXray, outerPlanets, outerPlanetsXray;
    std::vector<sl::AudioClipPtr> planetVos; // kept for the scenes; not read

    void OnClickPlanet(int index);
    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;

private:
    void HideRings();
};

} // namespace starlume
