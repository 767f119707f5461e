#pragma once
// The display of the letter being handled in Fill in the Blanks, with its own right and wrong
// animations; once one has played the display clears, unless a tile is still held.
#include <string>

#include "engine/core/Component.h"

namespace sl {
class Text;
}

namespace starlume::games {

class FTB_GameManager;

class FTB_LetterHolderScript : public sl::Behaviour {
    SL_COMPONENT(FTB_LetterHolderScript, sl::Behaviour)
public:
    sl::Ref<sl::Text> text;
    sl::Ref<FTB_GameManager> gameManager;

    void Show(char letter);
    void PlayCorrectAnimation(char letter);
    void PlayWrongAnimation(char letter);
    void resetText();
    void Inspect(sl::Inspector& in) override;

private:
    void Play(char letter, const char* animation);
};

} // namespace starlume::games
