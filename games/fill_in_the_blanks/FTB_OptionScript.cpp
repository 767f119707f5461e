#include "games/fill_in_the_blanks/FTB_OptionScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/World.h"
#include "games/fill_in_the_blanks/FTB_GameManager.h"
#include "games/hub/GameAnimations.h"

namespace starlume::games {

void FTB_OptionScript::OnPointerDown(const sl::PointerEventData&) {
    if (FTB_GameManager* game = gameManager.get()) game->TilePressed(this);
}

void FTB_OptionScript::OnDrag(const sl::PointerEventData& e) {
    if (FTB_GameManager* game = gameManager.get()) game->TileDragged(this, e.position);
}

void FTB_OptionScript::OnPointerUp(const sl::PointerEventData& e) {
    if (FTB_GameManager* game = gameManager.get()) game->TileReleased(this, e.position);
}

void FTB_OptionScript::Update() {
    sl::Text* t = letterText.get();
    if (!t) return;
    int size = startFontSize;
    if (selected && isCollidingWithBlank) {
        timeTemp += 10 * sl::World::Get().time.deltaTime;
        const float f = std::min(timeTemp, 1.f);
        size = static_cast<int>(
            std::lround(static_cast<float>(startFontSize) + static_cast<float>(finalFontSize - startFontSize) * f));
    } else {
        timeTemp = 0;
    }
    if (t->fontSize != size) t->fontSize = size;
}

void FTB_OptionScript::GoHome() {
    if (sl::RectTransform* rect = gameObject()->rectTransform()) rect->SetAnchoredPosition(startPos);
    if (sl::Text* t = letterText.get()) t->fontSize = startFontSize;
}

void FTB_OptionScript::SetDone() {
    answered = true;
    // Behind the free tiles: the first tile of a letter found by name is then a free one.
    transform()->SetAsLastSibling();
    selected = false;
    GoHome();
    if (sl::Image* image = tileImage.get()) image->color = outlineFont;
    if (sl::Text* t = letterText.get()) t->color = t->color.WithAlpha(0.45f);
}

void FTB_OptionScript::CorrectTap() { PlayAnimation(gameObject(), "LetterOptionCorrect"); }

void FTB_OptionScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    const std::string shown(1, letter);
    in.Value("letter", shown);
    SL_FIELDS(in, answered, selected, isCollidingWithBlank, startPos, startFontSize, finalFontSize, timeTemp,
              letterText, tileImage, gameManager);
}

} // namespace starlume::games
