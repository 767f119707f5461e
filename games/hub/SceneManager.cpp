/*
 * Turns a game scene's navigation buttons into calls: the confirmation panel is shown or hidden,
 * retry goes to the game manager, and both return_to_mainmenu() and LoadScene() end in
 * BackToHub().
 */
#include "games/hub/SceneManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "games/hub/GameSceneSwitch.h"
#include "games/hub/QuizGameManager.h"

namespace starlume::games {

void Scene_Manager::Show_conf_mainmenu() {
    if (sl::GameObject* panel = conf_mainmenu.get()) panel->SetActive(true);
}

void Scene_Manager::Hide_conf_mainmenu() {
    if (sl::GameObject* panel = conf_mainmenu.get()) panel->SetActive(false);
}

void Scene_Manager::retry_game() {
    if (QuizGameManager* game = gameManager.get()) game->RetryGame();
}

void Scene_Manager::return_to_mainmenu() {
    Hide_conf_mainmenu();
    BackToHub(this);
}

void Scene_Manager::LoadScene(const std::string& sceneName) {
    // The requested name goes to the log and has no effect on where the player lands.
    sl::log::Info("games: a game scene asked for \"{}\"; going back to the hub", sceneName);
    return_to_mainmenu();
}

void Scene_Manager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, conf_mainmenu, gameManager);
}

} // namespace starlume::games
