#include "games/fill_in_the_blanks/FTB_LetterHolderScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "games/fill_in_the_blanks/FTB_GameManager.h"
#include "games/hub/GameAnimations.h"

namespace starlume::games {

void FTB_LetterHolderScript::Show(char letter) {
    if (sl::Text* t = text.get()) t->text.assign(1, letter);
}

void FTB_LetterHolderScript::PlayCorrectAnimation(char letter) { Play(letter, "LetterHolderCorrect"); }

void FTB_LetterHolderScript::PlayWrongAnimation(char letter) { Play(letter, "LetterHolderWrong"); }

void FTB_LetterHolderScript::Play(char letter, const char* animation) {
    Show(letter);
    if (FTB_GameManager* game = gameManager.get()) game->holderIsPlaying = true;
    sl::Ref<FTB_LetterHolderScript> self = this;
    if (sl::TweenPtr last = PlayAnimation(gameObject(), animation))
        last->OnComplete([self] {
            if (FTB_LetterHolderScript* holder = self.get()) holder->resetText();
        });
}

void FTB_LetterHolderScript::resetText() {
    FTB_GameManager* game = gameManager.get();
    if (game) game->holderIsPlaying = false;
    if (game && game->isHolding) return;
    if (sl::Text* t = text.get()) t->text.clear();
}

void FTB_LetterHolderScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, text, gameManager);
}

} // namespace starlume::games
