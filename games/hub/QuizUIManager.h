#pragma once
// The screen side of a quiz game's shell: the pause panel with the round clock and the date, and
// the in-game buttons hidden between rounds. The UI manager of the game scene now loaded is the
// world's Instance(), none when no game is loaded; the menu's side panel pauses and resumes it.
// Each game has its own subclass (FTB_UIManager, ...).
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class Text;
} // namespace sl

namespace starlume::games {

class QuizGameManager;

class QuizUIManager : public sl::Behaviour {
    SL_COMPONENT(QuizUIManager, sl::Behaviour)
public:
    // The loaded game's UI manager, or null.
    static QuizUIManager* Instance();

    sl::Ref<sl::GameObject> pausePanel;
    std::vector<sl::Ref<sl::GameObject>> buttonObjects;
    sl::Ref<sl::Text> timer_pause, date_pause;
    sl::Ref<QuizGameManager> gameManager;

    // Makes this the loaded game's UI manager (the game does so as it starts).
    void Register();
    void PauseGame();
    void ResumeGame();
    void Set_Pause_Bool_True();
    void Toggle_Pause();
    // Shows a hidden panel, hides a shown one.
    void Toggle_Prompt(sl::GameObject* panel);
    void hideButtonObjects();
    void showButtonObjects();

    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void SetButtonsShown(bool shown);
    bool pausedBefore_ = false;
    sl::Connection pauseRequests_;
};

} // namespace starlume::games
