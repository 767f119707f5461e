#pragma once
// The side panel's sections (account, support, volume), their buttons and the scene buttons.
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class MainMenuExpandCollapse;

class MainMenuPanel : public sl::Behaviour {
    SL_COMPONENT(MainMenuPanel, sl::Behaviour)
public:
    static constexpr float kButtonShift = 280;
    static MainMenuPanel* instance();

    sl::Ref<sl::GameObject> accountSubpanel, accountMainPanel, accountSideMenuMain, supportSideMenuMain,
        volumeSubMenuMain;
    sl::Ref<sl::GameObject> userButton, supportButton, volumeButton;
    sl::Ref<MainMenuExpandCollapse> sceneSelectButtons;
    // The account's create, sign-in and reset panels, hidden with the account sub-panel.
    sl::Ref<sl::GameObject> createPanel, signInPanel, resetPanel;

    // Flags 0 or 1; 0 opens that section.
    void AnimateButtons(int user, int support, int volume);
    void ToggleButtons();
    void ToggleAccountSideMenu();
    void ToggleSupportSideMenu();
    void ToggleVolumeSideMenu();
    void ToggleAccountMain();
    void ToggleAccountMain(bool shown);
    void ToggleAccountSubpanel();

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
