#pragma once
// The parts of a game scene that the three quiz games share, on the scene kit: the camera and
// the backdrop, the top bar (round, clock, pause and skip), the difficulty window, the pause
// panel, the end panel and the "back to the games?" question, wired to the game's shell. Each
// game's builder adds its own play area to `play`.
#include <string>
#include <vector>

#include "catalogue/FieldReader.h"

namespace sl {
class Button;
class GameObject;
class Scene;
} // namespace sl

namespace starlume {

namespace games {
class QuizGameManager;
class QuizScoreManager;
class QuizUIManager;
} // namespace games

// The values every game scene's file carries.
struct GameShellValues {
    std::string title;
    int rounds = 0;
    float nextRoundTimer = 0;
    std::vector<std::string> sounds; // the game's effects by index, as sound asset names
    std::string typingSound, staticSound, selectSound, glassSound;
};
void ReadGameShellValues(FieldReader& in, GameShellValues& values);

struct GameShellParts {
    sl::GameObject* canvas = nullptr;
    sl::GameObject* play = nullptr; // the play area, below the top bar
    sl::Button* skipButton = nullptr;
    // Effect and voice sources of the scene.
    sl::GameObject* audio = nullptr;
};

// Builds the shared parts, wires `game`, `score` and `ui` to them, and gives the difficulty
// buttons `chooseDifficulty` (the game's StartGame, or its UI manager's setDifficulty).
GameShellParts BuildGameShell(sl::Scene& scene, const GameShellValues& values, games::QuizGameManager& game,
                              games::QuizScoreManager& score, games::QuizUIManager& ui,
                              void (*chooseDifficulty)(games::QuizGameManager&, games::QuizUIManager&, int));

} // namespace starlume
