/*
 * Exposes the shared colour table of Match Order to the inspector; the entries named Sprite are
 * colours too, which the slots and tiles apply to their images.
 */
#include "games/match_order/MO_TextureManager.h"

#include "engine/core/Fields.h"

namespace starlume::games {

void MO_TextureManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, numberWrongSprite, numberDefaultSprite, numberCorrectSprite, numberSelectedSprite,
              nameTextColorDefault, nameBGWrong, nameBGDefault, panelDefaultSprite, panelDoneSprite, panelWrongSprite,
              hexagonDefault, hexagonWrong, coverDefault, coverGlow, coverWrong, blueImpulse, redImpulse);
}

} // namespace starlume::games
