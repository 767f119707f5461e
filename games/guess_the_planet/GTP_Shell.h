#pragma once
// Guess the Planet's own names for the shared score and UI managers; its difficulty buttons go
// through the UI manager's setDifficulty.
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"

namespace starlume::games {

class GTP_ScoreManager : public QuizScoreManager {
    SL_COMPONENT(GTP_ScoreManager, QuizScoreManager)
};

class GTP_UIManager : public QuizUIManager {
    SL_COMPONENT(GTP_UIManager, QuizUIManager)
public:
    // Starts the game on `diff` (the window hides as it starts).
    void setDifficulty(int diff);
};

} // namespace starlume::games
