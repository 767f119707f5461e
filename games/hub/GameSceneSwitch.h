#pragma once
// The moves between the game hub and the game scenes, all additive over the menu scene: opening
// a game from the hub (the hub goes once the game is up), retrying the loaded game, and going
// back to the hub. One move runs at a time in a world: a second request while one runs, a request
// for a scene that is already loaded, and any request while the mode switch is busy are refused
// (false), and the mode switch takes no new mode while a move runs. The moves run on the mode
// switch of the menu scene, which outlives the scenes they unload; without a menu scene (a test
// of a game scene alone) they run on `host`.
#include <string>

namespace sl {
class Behaviour;
}

namespace starlume::games {

// True while a move runs.
bool GameMoveRunning();
// The hub's game buttons.
bool OpenGame(const std::string& game, sl::Behaviour* host);
// Unloads the loaded game scene, then loads `game` (the loaded one again for a retry).
bool ReloadGame(const std::string& game, sl::Behaviour* host);
// The loaded game scene's name, or empty.
std::string LoadedGame();
// From a game scene back to the hub.
bool BackToHub(sl::Behaviour* host);

} // namespace starlume::games
