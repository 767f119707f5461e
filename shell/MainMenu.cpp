#include "shell/MainMenu.h"

#include "ar/GlobalARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/TrackingKit.h"
#include "shell/ArvrManager.h"
#include "shell/BackButton.h"
#include "shell/BackButtonManager.h"
#include "shell/MainMenuExpandCollapse.h"
#include "shell/MainMenuPanel.h"
#include "shell/UnreadBadge.h"

namespace starlume::Korvin {
namespace {

MainMenu*& Slot() { return sl::WorldLocal<MainMenu, MainMenu*>(); }

} // namespace

MainMenu* MainMenu::instance() { return Slot(); }

sl::Event<bool>& MainMenu::GamePauseRequested() { return sl::WorldLocal<struct GamePauseRequests, sl::Event<bool>>(); }

sl::Event<std::string>& MainMenu::NotificationCountChanged() {
    return sl::WorldLocal<struct NotificationCounts, sl::Event<std::string>>();
}

void MainMenu::Awake() {
    if (Slot() && Slot() != this) {
        sl::Destroy(gameObject());
        return;
    }
    Slot() = this;
}

void MainMenu::OnDestroy() {
    countChanges_.Disconnect();
    if (Slot() == this) Slot() = nullptr;
}

void MainMenu::Start() {
    if (MainMenuPanel* panel = MainMenuPanel::instance()) panel->AnimateButtons(0, 1, 1);
    if (sl::GameObject* badge = notifCircle.get()) badge->SetActive(false);
    sl::Ref<MainMenu> self = this;
    countChanges_ = NotificationCountChanged().Connect([self](std::string text) {
        if (MainMenu* menu = self.get()) menu->SetNotifCount(text);
    });
}

void MainMenu::ToggleSidePanel(const void*) { ToggleSidePanel(); }

void MainMenu::ToggleSidePanel() {
    if (MainMenuPanel* panel = MainMenuPanel::instance()) panel->AnimateButtons(0, 1, 1);
    if (ArvrManager* switcher = ArvrManager::instance()) {
        switcher->DeselectCollapsibleMenus();
        if (MainMenuExpandCollapse* nonAr = switcher->nonArCollapsiblePanel.get()) nonAr->OnCollapse();
    }
    if (isSidePanelOpen) OpenPanel();
    else ClosePanel();
}

void MainMenu::OpenPanel() {
    if (BackButtonManager* back = BackButtonManager::instance())
        if (sl::GameObject* burger = burgerButton.get())
            if (auto* button = burger->GetComponent<BackButton>()) back->Push(button);
    if (sl::GameObject* panel = sidePanel.get()) {
        sl::RectTransform* rect = panel->rectTransform();
        sl::tween::Kill(rect);
        sl::tween::AnchorPos(rect, {static_cast<float>(sidePanelPos), rect->anchoredPosition().y}, 0.5f)
            ->SetEase(sl::Ease::OutBounce);
    }
    isSidePanelOpen = false;
    tracking::TrackingKit::Instance().StopCamera();
    if (sl::GameObject* notice = signInNotice.get()) sl::tween::Scale(notice->transform(), 0.f, 0.5f);
    if (sl::GameObject* holder = notifCircleParent.get()) holder->SetActive(false);
    if (sl::GameObject* overlay = overlayBG.get()) {
        overlay->SetActive(true);
        if (auto* image = overlay->GetComponent<sl::Image>()) {
            sl::tween::Kill(image);
            image->color.a = 0;
            sl::tween::Fade(image, 0.5f, 0.5f)->SetDelay(0.2f);
        }
    }
    GamePauseRequested().Raise(true);
}

void MainMenu::ClosePanel() {
    if (sl::GameObject* panel = sidePanel.get()) {
        sl::RectTransform* rect = panel->rectTransform();
        sl::tween::Kill(rect);
        sl::tween::AnchorPos(rect, {0, rect->anchoredPosition().y}, 0.2f);
    }
    if (sl::GameObject* holder = notifCircleParent.get()) holder->SetActive(true);
    isSidePanelOpen = true;
    if (GlobalARManager::CurrentState() != GlobalARManager::SceneState::VR)
        tracking::TrackingKit::Instance().StartCamera();
    if (sl::GameObject* overlay = overlayBG.get()) overlay->SetActive(false);
    GamePauseRequested().Raise(false);
}

void MainMenu::ToggleMenu(sl::GameObject* menuObject) {
    if (menuObject) menuObject->SetActive(!menuObject->activeSelf());
}

void MainMenu::SetNotifCount(const std::string& text) {
    shell::ShowUnreadBadge(notifCircle.get(), notifCountText.get(), text);
}

void MainMenu::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, overlayBG, sidePanelPos, notifCircle, notifCircleParent, sidePanel, burgerButton, notifCountText,
              isSidePanelOpen, signInNotice);
}

} // namespace starlume::Korvin
