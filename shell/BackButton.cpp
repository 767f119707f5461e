#include "shell/BackButton.h"

#include "engine/core/GameObject.h"
#include "shell/AccountSceneManager.h"
#include "shell/BackButtonManager.h"
#include "shell/MainMenu.h"

namespace starlume {

void BackButton::OnEnable() {
    // Buttons shown while the menu scene is still coming up do not go on the stack.
    AccountSceneManager* account = AccountSceneManager::instance();
    BackButtonManager* manager = BackButtonManager::instance();
    if (!account || account->isFirstLoad || !manager) return;
    manager->Push(this);
}

void BackButton::OnClick() {
    if (gameObject()->name() == kBurgerName) {
        Korvin::MainMenu* menu = Korvin::MainMenu::instance();
        if (menu && !menu->isSidePanelOpen) return;
    }
    BackButtonManager* manager = BackButtonManager::instance();
    if (manager && manager->Top() == this) manager->Pop();
}

} // namespace starlume
