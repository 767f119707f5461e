#include "shell/AccountSceneManager.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetsARManager.h"
#include "content/SceneNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ServiceContext.h"
#include "platform/tracking/TrackingKit.h"
#include "shell/ArvrManager.h"
#include "shell/LoadingIcon.h"
#include "shell/MainMenu.h"
#include "shell/SceneOps.h"

namespace starlume {
namespace {
AccountSceneManager*& Slot() { return sl::WorldLocal<AccountSceneManager, AccountSceneManager*>(); }

void ShowLoadingIcon(bool shown) {
    if (Korvin::LoadingIcon* icon = Korvin::LoadingIcon::instance()) icon->gameObject()->SetActive(shown);
}

void RefreshCardScene() {
    if (PlanetsARManager* session = PlanetsARManager::Instance()) session->SetContents();
}
} // namespace

AccountSceneManager* AccountSceneManager::instance() { return Slot(); }

void AccountSceneManager::Awake() { Slot() = this; }

void AccountSceneManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void AccountSceneManager::Start() {
    ShowLoadingIcon(true);
    RevealMenu();
    if (reportStateAtStart) ReloadMainScene();
}

void AccountSceneManager::RevealMenu() {
    if (GlobalARManager* monitor = GlobalARManager::instance()) {
        shell::FadeImage(monitor->introBG.get(), 0, 0.5f);
        shell::FadeImage(monitor->loadingTransitionBG.get(), 0, 0.5f);
        shell::FadeImage(monitor->introIcon.get(), 0, 0.5f);
        shell::SetShown(monitor->loadingPanel.get(), false);
    }
    Korvin::MainMenu* menu = Korvin::MainMenu::instance();
    const bool panelClosed = !menu || menu->isSidePanelOpen;
    if (panelClosed) tracking::TrackingKit::Instance().StartCamera();
    shell::SetKitEnabled(true);
}

void AccountSceneManager::ReloadMainScene() { StartRoutine("IEReloadMainScene", IEReloadMainScene()); }

sl::Routine AccountSceneManager::IEReloadMainScene() {
    co_await sl::NextFrame();
    if (isFirstLoad) {
        isFirstLoad = false;
        // A session that brought the card scene up itself keeps that one.
        if (!shell::IsSceneLoaded(scene_names::kCombinedAR))
            if (auto op = shell::LoadAdditive(scene_names::kCombinedAR)) co_await sl::WaitFor(op);
        ShowLoadingIcon(false);
        RevealMenu();
        RefreshCardScene();
        co_return;
    }
    if (shell::IsSceneLoaded(scene_names::kCombinedAR)) RefreshCardScene();
    else if (ArvrManager* switcher = ArvrManager::instance()) switcher->ARVRMode("AR");
}

void AccountSceneManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, trackersParent, isFirstLoad, reportStateAtStart);
}

} // namespace starlume
