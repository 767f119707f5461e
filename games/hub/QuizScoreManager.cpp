/*
 * Keeps a quiz game's tally: a finished round goes through addWrongCounterToRound() and then
 * addTimeToList(), a skipped one through CountSkip(), and both paths append an entry to
 * recordsPerStage.
 */
#include "games/hub/QuizScoreManager.h"

#include <numeric>

#include "engine/core/Fields.h"
#include "games/hub/QuizGameManager.h"

namespace starlume::games {

void QuizScoreManager::addWrongCounterToRound() {
    wrongCounterPerRound.push_back(wrongCounter);
    wrongCounter = 0;
}

void QuizScoreManager::addTimeToList(int seconds) {
    timePerRound.push_back(seconds);
    // Reads the count addWrongCounterToRound() has just stored, so that call must come first;
    // otherwise the entry would carry an earlier round's count.
    recordsPerStage.push_back({wrongCounterPerRound.empty() ? 0 : wrongCounterPerRound.back(), false, seconds});
}

void QuizScoreManager::skipped() {
    if (QuizGameManager* game = gameManager.get()) game->SkipRound();
}

void QuizScoreManager::CountSkip() {
    ++skipCounter;
    recordsPerStage.push_back({wrongCounter, true, 0});
    wrongCounter = 0;
}

int QuizScoreManager::TotalSeconds() const { return std::accumulate(timePerRound.begin(), timePerRound.end(), 0); }

void QuizScoreManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, wrongCounter, skipCounter, wrongCounterPerRound, timePerRound, gameManager);
}

} // namespace starlume::games
