/*
 * Passes the chosen difficulty to the game's StartGame; without a game manager nothing happens.
 */
#include "games/guess_the_planet/GTP_Shell.h"

#include "games/hub/QuizGameManager.h"

namespace starlume::games {

void GTP_UIManager::setDifficulty(int diff) {
    if (QuizGameManager* game = gameManager.get()) game->StartGame(diff);
}

} // namespace starlume::games
