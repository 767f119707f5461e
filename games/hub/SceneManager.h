#pragma once
// A game scene's navigation buttons: the "back to the games?" confirmation, retry and the way
// back. Every way out of a game goes through the hub's back path (the game scenes are loaded over
// the menu scene, so none of them loads a scene on its own), and retry reloads the loaded game.
#include <string>

#include "engine/core/Component.h"

namespace starlume::games {

class QuizGameManager;

class Scene_Manager : public sl::Behaviour {
    SL_COMPONENT(Scene_Manager, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> conf_mainmenu;
    sl::Ref<QuizGameManager> gameManager;

    void Show_conf_mainmenu();
    void Hide_conf_mainmenu();
    // Reloads the loaded game, which then starts at once on the last difficulty.
    void retry_game();
    void return_to_mainmenu();
    // Any scene asked for ends at the hub: the games live over the menu scene.
    void LoadScene(const std::string& sceneName);

    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
