#include "shell/MainMenuPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "shell/MainMenuExpandCollapse.h"

namespace starlume {
namespace {
MainMenuPanel*& Slot() { return sl::WorldLocal<MainMenuPanel, MainMenuPanel*>(); }

void Shift(sl::GameObject* button, int flag) {
    if (!button) return;
    sl::tween::Kill(button->transform());
    sl::tween::LocalMoveX(button->transform(), static_cast<float>(flag) * MainMenuPanel::kButtonShift, 0.3f);
}

void ShowWhenOpen(sl::GameObject* section, int flag) {
    if (section) section->SetActive(flag == 0);
}

void Flip(sl::GameObject* go) {
    if (go) go->SetActive(!go->activeSelf());
}
} // namespace

MainMenuPanel* MainMenuPanel::instance() { return Slot(); }

void MainMenuPanel::Awake() { Slot() = this; }

void MainMenuPanel::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void MainMenuPanel::AnimateButtons(int user, int support, int volume) {
    Shift(userButton.get(), user);
    Shift(supportButton.get(), support);
    Shift(volumeButton.get(), volume);
    ShowWhenOpen(accountSideMenuMain.get(), user);
    ShowWhenOpen(supportSideMenuMain.get(), support);
    ShowWhenOpen(volumeSubMenuMain.get(), volume);
}

void MainMenuPanel::ToggleButtons() { AnimateButtons(0, 1, 1); }
void MainMenuPanel::ToggleAccountSideMenu() { AnimateButtons(0, 1, 1); }
void MainMenuPanel::ToggleSupportSideMenu() { AnimateButtons(1, 0, 1); }
void MainMenuPanel::ToggleVolumeSideMenu() { AnimateButtons(1, 1, 0); }

void MainMenuPanel::ToggleAccountMain() { Flip(accountMainPanel.get()); }

void MainMenuPanel::ToggleAccountMain(bool shown) {
    if (sl::GameObject* main = accountMainPanel.get()) main->SetActive(shown);
}

void MainMenuPanel::ToggleAccountSubpanel() {
    sl::GameObject* sub = accountSubpanel.get();
    if (!sub) return;
    if (!sub->activeSelf()) {
        sub->SetActive(true);
        return;
    }
    sub->SetActive(false);
    for (sl::GameObject* panel : {createPanel.get(), signInPanel.get(), resetPanel.get()})
        if (panel) panel->SetActive(false);
}

void MainMenuPanel::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, accountSubpanel, accountMainPanel, accountSideMenuMain, supportSideMenuMain, volumeSubMenuMain,
              userButton, supportButton, volumeButton, sceneSelectButtons, createPanel, signInPanel, resetPanel);
}

} // namespace starlume
