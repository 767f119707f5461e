#pragma once
// Match Order's own names for the shared score and UI managers.
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"

namespace starlume::games {

class MO_ScoreManager : public QuizScoreManager {
    SL_COMPONENT(MO_ScoreManager, QuizScoreManager)
};

class MO_UIManager : public QuizUIManager {
    SL_COMPONENT(MO_UIManager, QuizUIManager)
};

} // namespace starlume::games
