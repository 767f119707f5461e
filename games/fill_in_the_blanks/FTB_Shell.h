#pragma once
// Fill in the Blanks' own names for the shared score and UI managers.
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"

namespace starlume::games {

class FTB_ScoreManager : public QuizScoreManager {
    SL_COMPONENT(FTB_ScoreManager, QuizScoreManager)
};

class FTB_UIManager : public QuizUIManager {
    SL_COMPONENT(FTB_UIManager, QuizUIManager)
};

} // namespace starlume::games
