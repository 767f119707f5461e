/*
 * Opens and closes the pause panel together with the game's isPaused flag, and fills in the clock
 * and date texts on opening. Register() puts a manager in a per-world slot, and Start() subscribes
 * to the menu's pause requests, which end in PauseGame() or ResumeGame(). OnDestroy() drops that
 * subscription and empties the slot if it still holds this manager.
 */
#include "games/hub/QuizUIManager.h"

#include <ctime>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Graphic.h"
#include "games/hub/GameTexts.h"
#include "games/hub/QuizGameManager.h"
#include "shell/MainMenu.h"

namespace starlume::games {
namespace {
sl::Ref<QuizUIManager>& Slot() { return sl::WorldLocal<QuizUIManager, sl::Ref<QuizUIManager>>(); }
} // namespace

QuizUIManager* QuizUIManager::Instance() { return Slot().get(); }

void QuizUIManager::Register() { Slot() = this; }

void QuizUIManager::Start() {
    sl::Ref<QuizUIManager> self = this;
    pauseRequests_ = Korvin::MainMenu::GamePauseRequested().Connect([self](bool pause) {
        QuizUIManager* ui = self.get();
        // Each started manager is subscribed, but only the registered one may react; the others
        // leave their games alone.
        if (!ui || Instance() != ui) return;
        if (pause) ui->PauseGame();
        else ui->ResumeGame();
    });
}

void QuizUIManager::OnDestroy() {
    pauseRequests_.Disconnect();
    // A scene's manager must not outlive it as the loaded game's.
    if (Slot().get() == this || Slot().raw() == this) Slot().reset();
}

void QuizUIManager::PauseGame() {
    QuizGameManager* game = gameManager.get();
    if (!game || game->isGameOver) return;
    if (sl::GameObject* panel = pausePanel.get(); panel && panel->activeSelf()) return; // already paused
    // Remembered for ResumeGame(): a game that Toggle_Pause() had already paused stays paused
    // after the panel closes. The return above for a shown panel keeps a second request from
    // overwriting this with true.
    pausedBefore_ = game->isPaused;
    game->isPaused = true;
    if (sl::GameObject* panel = pausePanel.get()) panel->SetActive(true);
    if (sl::Text* t = timer_pause.get()) t->text = game->ClockText();
    if (sl::Text* t = date_pause.get()) t->text = DateText(std::time(nullptr));
}

void QuizUIManager::ResumeGame() {
    sl::GameObject* panel = pausePanel.get();
    // A hidden panel means there is no pause to undo, so a stray resume request leaves isPaused as
    // it is.
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    if (QuizGameManager* game = gameManager.get()) game->isPaused = pausedBefore_;
}

void QuizUIManager::Set_Pause_Bool_True() {
    if (QuizGameManager* game = gameManager.get()) game->isPaused = true;
}

void QuizUIManager::Toggle_Pause() {
    if (QuizGameManager* game = gameManager.get()) game->isPaused = !game->isPaused;
}

void QuizUIManager::Toggle_Prompt(sl::GameObject* panel) {
    if (panel) panel->SetActive(!panel->activeSelf());
}

void QuizUIManager::SetButtonsShown(bool shown) {
    for (auto& button : buttonObjects)
        if (sl::GameObject* go = button.get()) go->SetActive(shown);
}

void QuizUIManager::hideButtonObjects() { SetButtonsShown(false); }
void QuizUIManager::showButtonObjects() { SetButtonsShown(true); }

void QuizUIManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, pausePanel, buttonObjects, timer_pause, date_pause, gameManager);
}

} // namespace starlume::games
