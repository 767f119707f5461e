#pragma once
// The score of one quiz game: wrong answers of the round being played, skipped rounds, and the
// wrong answers and seconds of each finished round, as the game's record is built from them.
// Each game has its own subclass (FTB_ScoreManager, ...); the skip control calls skipped().
#include <vector>

#include "engine/core/Component.h"
#include "games/hub/GameRecord.h"

namespace starlume::games {

class QuizGameManager;

class QuizScoreManager : public sl::Behaviour {
    SL_COMPONENT(QuizScoreManager, sl::Behaviour)
public:
    int wrongCounter = 0;
    int skipCounter = 0;
    std::vector<int> wrongCounterPerRound;
    std::vector<int> timePerRound;
    // One entry per finished or skipped round, in order.
    std::vector<RecordsPerStage> recordsPerStage;
    sl::Ref<QuizGameManager> gameManager;

    void AddWrong() { ++wrongCounter; }
    // The round's wrong answers are stored and the counter starts again.
    void addWrongCounterToRound();
    // The round's seconds are stored.
    void addTimeToList(int seconds);
    // The skip control: counts a skip and moves the game on.
    void skipped();
    // Counts a skipped round into the record (the game calls it when it moves on).
    void CountSkip();
    int TotalSeconds() const;

    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
