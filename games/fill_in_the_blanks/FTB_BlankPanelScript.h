#pragma once
// One blank of a Fill in the Blanks round: the letter it wants, its place in the name, and its
// looks (default, selected, filled, filled by a hint, round complete). A tap selects it.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace sl {
class Image;
class Text;
} // namespace sl

namespace starlume::games {

class FTB_GameManager;

class FTB_BlankPanelScript : public sl::Behaviour, public sl::IPointerClickHandler {
    SL_COMPONENT(FTB_BlankPanelScript, sl::Behaviour)
public:
    char letterAnswer = ' ';
    int blankOrder = 0;
    bool done = false;
    sl::Ref<sl::Text> answerText;
    sl::Ref<sl::Image> panelImage;
    sl::Ref<sl::Image> glowImage;
    sl::Color defaultSprite, selectedSprite, correctSprite, autoSelectSprite, lastCorrectSprite;
    sl::Ref<FTB_GameManager> gameManager;

    // Acts as a tap on the blank.
    void SetAsSelected();
    // Filled by the player; `isTapped` when the letter came from a tapped tile.
    void CorrectAns(bool isTapped);
    // Filled by a hint.
    void SetDone();
    void toDefaultSprite();
    void toSelectedSprite();
    void toCorrectSprite();
    void toCompletteSprite();

    void OnPointerClick(const sl::PointerEventData&) override;
    void Inspect(sl::Inspector& in) override;

private:
    void ShowLetter();
};

} // namespace starlume::games
