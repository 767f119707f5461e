/*
 * Holds the state and colours of one letter blank and passes taps and correct answers on to the
 * game manager. The manager decides whether a letter fits; the blank then shows it, clears the
 * manager's current selection and reports back through addCorrect. A hint takes the shorter way
 * through SetDone, which reports nothing.
 */
#include "games/fill_in_the_blanks/FTB_BlankPanelScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "games/fill_in_the_blanks/FTB_GameManager.h"
#include "games/hub/GameAnimations.h"

namespace starlume::games {

void FTB_BlankPanelScript::OnPointerClick(const sl::PointerEventData&) { SetAsSelected(); }

void FTB_BlankPanelScript::SetAsSelected() {
    if (FTB_GameManager* game = gameManager.get()) game->SelectBlank(this);
}

void FTB_BlankPanelScript::ShowLetter() {
    if (sl::Text* t = answerText.get()) t->text.assign(1, letterAnswer);
    // Set before any recolouring, because toDefaultSprite chooses its colour by it.
    done = true;
}

void FTB_BlankPanelScript::CorrectAns(bool isTapped) {
    ShowLetter();
    PlayAnimation(gameObject(), "PanelBlankCorrect");
    FTB_GameManager* game = gameManager.get();
    if (game) {
        // The selected blank may be this one or, after a drag, another. Its glow goes off before
        // this blank's goes on, so the glow stays lit when they are the same.
        if (FTB_BlankPanelScript* selected = game->actvBlankPanel.get()) {
            if (sl::Image* glow = selected->glowImage.get()) glow->gameObject()->SetActive(false);
            selected->toDefaultSprite();
            game->actvBlankPanel.reset();
        }
    }
    if (sl::Image* glow = glowImage.get()) glow->gameObject()->SetActive(true);
    toCorrectSprite();
    // Comes last because it can finish the round, by which time the blank is filled and the
    // selection cleared.
    if (game) game->addCorrect(letterAnswer, isTapped);
}

// The caller has to count this letter itself, as the manager's ApplyDifficulty does.
void FTB_BlankPanelScript::SetDone() {
    ShowLetter();
    if (sl::Image* glow = glowImage.get()) glow->gameObject()->SetActive(false);
    if (sl::Image* panel = panelImage.get()) panel->color = autoSelectSprite;
}

void FTB_BlankPanelScript::toDefaultSprite() {
    if (sl::Image* panel = panelImage.get()) panel->color = done ? correctSprite : defaultSprite;
}

void FTB_BlankPanelScript::toSelectedSprite() {
    if (sl::Image* panel = panelImage.get()) panel->color = selectedSprite;
}

void FTB_BlankPanelScript::toCorrectSprite() {
    if (sl::Image* panel = panelImage.get()) panel->color = correctSprite;
}

void FTB_BlankPanelScript::toCompletteSprite() {
    if (sl::Image* panel = panelImage.get()) panel->color = lastCorrectSprite;
}

void FTB_BlankPanelScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    // A local copy, so the inspector shows the letter but can't change the field.
    const std::string letter(1, letterAnswer);
    in.Value("letterAnswer", letter);
    SL_FIELDS(in, blankOrder, done, answerText, panelImage, glowImage, gameManager);
}

} // namespace starlume::games
