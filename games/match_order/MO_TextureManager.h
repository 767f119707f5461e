#pragma once
// The shared looks of Match Order: the number panels, name backgrounds and covers of the planet
// slots, the faces of the number tiles and the colours of their particles.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace starlume::games {

class MO_TextureManager : public sl::Component {
    SL_COMPONENT(MO_TextureManager, sl::Component)
public:
    sl::Color numberWrongSprite{0.85f, 0.2f, 0.2f, 1}, numberDefaultSprite{0.16f, 0.22f, 0.42f, 1};
    sl::Color numberCorrectSprite{0.2f, 0.68f, 0.36f, 1}, numberSelectedSprite{0.98f, 0.78f, 0.2f, 1};
    sl::Color nameTextColorDefault{1, 1, 1, 1};
    sl::Color nameBGWrong{0.55f, 0.12f, 0.12f, 0.9f}, nameBGDefault{0.08f, 0.1f, 0.22f, 0.85f};
    sl::Color panelDefaultSprite{0.95f, 0.95f, 1, 1}, panelDoneSprite{0.45f, 0.75f, 0.5f, 0.5f};
    sl::Color panelWrongSprite{1, 0.45f, 0.4f, 1};
    sl::Color hexagonDefault{0.5f, 0.8f, 1, 1}, hexagonWrong{1, 0.3f, 0.25f, 1};
    sl::Color coverDefault{0.55f, 0.7f, 1, 0.18f}, coverGlow{1, 0.88f, 0.35f, 0.45f}, coverWrong{1, 0.3f, 0.25f, 0.4f};
    sl::Color blueImpulse{0.4f, 0.7f, 1, 1}, redImpulse{1, 0.3f, 0.25f, 1};

    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
