// The shell's objects of the menu scene: mode bar, side panel, loading overlay, alert box,
// spinner, back-key stack, tutorial switch and the stereo camera rig the switch shows and hides.
#include <string>
#include <vector>

#include "ar/GlobalARManager.h"
#include "content/SceneNames.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "shell/AccountSceneManager.h"
#include "shell/AlertBox.h"
#include "shell/ArvrManager.h"
#include "shell/BackButton.h"
#include "shell/BackButtonManager.h"
#include "shell/LoadingIcon.h"
#include "shell/MainManager.h"
#include "shell/MainMenu.h"
#include "shell/MainMenuExpandCollapse.h"
#include "shell/MainMenuPanel.h"
#include "shell/TutorialManager.h"

namespace starlume {
namespace {

using namespace kit;

sl::Button* PushButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                       sl::Vector2 size, const std::string& label, sl::Color color = ArvrManager::kIdle) {
    return kit::PushButton(scene, name, parent, at, size, label, color);
}

void BuildLoadingOverlay(sl::Scene& scene, GlobalARManager* monitor) {
    sl::GameObject* canvas = RootCanvas(scene, "LoadingCanvas", 20);
    const sl::Vector2 full{1280, 720};
    sl::GameObject* intro = Rect(scene, "IntroBG", canvas, {0, 0}, full);
    Picture(intro, {0, 0, 0, 1}, false);
    sl::GameObject* transition = Rect(scene, "LoadingTransitionBG", canvas, {0, 0}, full);
    Picture(transition, {0, 0, 0, 1}, false);
    sl::GameObject* panel = Rect(scene, "LoadingPanel", canvas, {0, 0}, full);
    Picture(panel, {0, 0, 0, 0.7f}, true); // blocks taps while a switch runs
    sl::GameObject* icon = Rect(scene, "IntroIcon", canvas, {0, 0}, {160, 160});
    Picture(icon, sl::Color::White(), false)->sprite = "ui/intro_icon";
    if (monitor) {
        monitor->introBG = intro;
        monitor->loadingTransitionBG = transition;
        monitor->loadingPanel = panel;
        monitor->introIcon = icon;
    }
}

void BuildAlertBox(sl::Scene& scene, sl::GameObject* canvas) {
    sl::GameObject* root = Rect(scene, "AlertBox", canvas, {0, 0}, {1280, 720});
    auto* box = root->AddComponent<Korvin::AlertBox>();
    sl::GameObject* window = Rect(scene, "Window", root, {0, 0}, {640, 320});
    Picture(window, {0.1f, 0.1f, 0.2f, 0.95f}, true);
    sl::GameObject* header = Rect(scene, "Header", window, {0, 125}, {640, 70});
    box->headerImage = Picture(header, sl::Color::Red(), false);
    sl::GameObject* headerText = Rect(scene, "HeaderText", window, {0, 125}, {600, 60});
    box->headerText = headerText->AddComponent<sl::Text>();
    box->headerText->alignment = sl::TextAnchor::MiddleCenter;
    sl::GameObject* message = Rect(scene, "Message", window, {0, 10}, {600, 150});
    box->messageText = message->AddComponent<sl::Text>();
    box->messageText->alignment = sl::TextAnchor::MiddleCenter;
    sl::Button* confirm =
        PushButton(scene, "ConfirmButton", window, {0, -115}, {220, 60}, "Confirm", sl::Color::Cyan());
    box->confirmButton = confirm->gameObject();
    box->confirmText = confirm->gameObject()->GetComponentInChildren<sl::Text>();
    OnClick(confirm, box, &Korvin::AlertBox::OnConfirm);
    sl::GameObject* drop = Rect(scene, "DropDownAlert", window, {0, -200}, {640, 80});
    Picture(drop, {0.2f, 0.2f, 0.3f, 1}, false);
    drop->SetActive(false);
    box->dropDownAlertbox = drop;
    box->mainWindow = window;
}

void BuildLoadingIcon(sl::Scene& scene, sl::GameObject* canvas) {
    sl::GameObject* root = Rect(scene, "LoadingIcon", canvas, {0, -200}, {120, 40});
    auto* spinner = root->AddComponent<Korvin::LoadingIcon>();
    spinner->isInstance = true;
    for (int i = 0; i < 3; ++i) {
        sl::GameObject* circle =
            Rect(scene, "Circle" + std::to_string(i + 1), root, {-40.f + 40.f * static_cast<float>(i), 0}, {20, 20});
        Picture(circle, sl::Color::White(), false)->sprite = "ui/circle";
        spinner->circles.emplace_back(circle);
    }
}

void BuildQuitPopup(sl::Scene& scene, sl::GameObject* canvas, BackButtonManager* back) {
    sl::GameObject* popup = Rect(scene, "QuitPopup", canvas, {0, 0}, {480, 220});
    Picture(popup, {0.1f, 0.1f, 0.2f, 0.95f}, true);
    Caption(scene, Rect(scene, "Question", popup, {0, 50}, {440, 60}), "Quit Starlume?");
    OnClick(PushButton(scene, "QuitButton", popup, {-100, -60}, {160, 56}, "Quit"), back, &BackButtonManager::QuitApp);
    OnClick(PushButton(scene, "CancelButton", popup, {100, -60}, {160, 56}, "Cancel"), back,
            &BackButtonManager::ShowQuitPopup);
    popup->SetActive(false);
    back->quitPopup = popup;
}

void BuildVRRig(sl::Scene& scene, ArvrManager* switcher) {
    sl::GameObject* rig = sl::GameObject::CreateIn(scene, "VRCamera");
    auto* camera = rig->AddComponent<sl::Camera>();
    camera->depth = 1;
    camera->SetEnabled(false);
    sl::GameObject* light = sl::GameObject::CreateIn(scene, "Directional Light", rig->transform());
    light->AddComponent<sl::Light>()->type = sl::LightType::Directional;
    sl::GameObject* plane = sl::GameObject::CreateIn(scene, "BackgroundPlane", rig->transform());
    plane->AddComponent<sl::MeshRenderer>()->mesh = "quad";
    plane->transform()->SetLocalPosition({0, 0, 50});
    rig->SetActive(false);
    switcher->vrCamera = rig;
    switcher->vrCameraComponent = camera;
    switcher->directionalLights = {light};
    switcher->backgroundPlane = plane;
}

void BuildModeBar(sl::Scene& scene, sl::GameObject* canvas, ArvrManager* switcher, MainMenuPanel* panel) {
    sl::GameObject* bar = Rect(scene, "ModeBar", canvas, {-300, 320}, {620, 60});
    auto* barPanel = bar->AddComponent<MainMenuExpandCollapse>();
    barPanel->width = 620;
    barPanel->initHeight = 60;
    barPanel->isExpanded = true;
    panel->sceneSelectButtons = barPanel;

    // Each mode button marks itself and switches to its scene state; the games button first picks
    // the game hub as the non-card scene. The explore button opens the non-card list (below).
    struct Mode {
        const char* name;
        const char* label;
        sl::Ref<sl::Image> ArvrManager::*image;
        const char* state; // null: the explore button
        const char* nonArScene; // null: none to pick
    };
    const Mode modes[] = {{"ARButton", "AR", &ArvrManager::arButton, "AR", nullptr},
                          {"VRButton", "VR", &ArvrManager::vrButton, "VR", nullptr},
                          {"MixedButton", "Mixed", &ArvrManager::mixedButton, "Mixed", nullptr},
                          {"NonARButton", "Explore", &ArvrManager::nonArButton, nullptr, nullptr},
                          {"GameButton", "Games", &ArvrManager::gameButton, "NonAR", "Game"}};
    const ListLayout places{{-250, 0}, {125, 0}};
    sl::Button* explore = nullptr;
    int place = 0;
    for (const Mode& m : modes) {
        sl::Button* b = PushButton(scene, m.name, bar, places.At(place++), {110, 50}, m.label);
        sl::Ref<sl::Image> image = b->gameObject()->GetComponent<sl::Image>();
        switcher->*m.image = image;
        switcher->menusImages.emplace_back(image);
        if (!m.state) {
            explore = b;
            continue;
        }
        OnClick(b, switcher, [image, state = std::string(m.state), nonAr = m.nonArScene](ArvrManager& s) {
            s.ChangeMenuColor(image.get());
            if (nonAr) s.SetNonArScene(nonAr);
            s.ARVRMode(state);
        });
    }

    // The non-card selection: one button per explorer scene and the markerless AR scene.
    sl::GameObject* list = Rect(scene, "NonARPanel", canvas, {0, 180}, {1200, 200});
    auto* listPanel = list->AddComponent<MainMenuExpandCollapse>();
    listPanel->width = 1200;
    listPanel->initHeight = 0;
    switcher->nonArCollapsiblePanel = listPanel;
    switcher->nonArButtons = list;
    list->AddComponent<sl::CanvasGroup>();
    list->AddComponent<sl::RectMask2D>(); // collapsed, the list shows and catches nothing
    OnClick(explore, listPanel, &MainMenuExpandCollapse::OnChangeSize);
    int i = 0;
    for (const auto& [value, sceneName] : scene_names::kNonArScenes) {
        if (value == "Game") continue;
        const sl::Vector2 at{-500.f + 200.f * static_cast<float>(i % 6), 60.f - 60.f * static_cast<float>(i / 6)};
        sl::Button* b = PushButton(scene, std::string(value), list, at, {180, 50}, std::string(value));
        switcher->submenuImages.emplace_back(b->gameObject()->GetComponent<sl::Image>());
        sl::Ref<sl::Image> image = b->gameObject()->GetComponent<sl::Image>();
        OnClick(b, switcher, [value = std::string(value), image](ArvrManager& s) {
            s.ChangeSubMenuColor(image.get());
            s.SetNonArScene(value);
            s.ARVRMode("NonAR");
        });
        ++i;
    }
}

void BuildSidePanel(sl::Scene& scene, sl::GameObject* canvas, Korvin::MainMenu* menu, MainMenuPanel* panel) {
    sl::GameObject* overlay = Rect(scene, "OverlayBG", canvas, {0, 0}, {1280, 720});
    Picture(overlay, {0, 0, 0, 0}, true);
    overlay->SetActive(false);
    menu->overlayBG = overlay;

    // Closed at x 0 just beyond the right edge; open, it slides in by its width.
    sl::GameObject* side = Rect(scene, "SidePanel", canvas, {0, 0}, {420, 720});
    side->rectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
    side->rectTransform()->SetPivot({0, 0.5f});
    Picture(side, {0.08f, 0.08f, 0.16f, 0.97f}, true);
    menu->sidePanel = side;
    menu->sidePanelPos = -420;

    // The section buttons move along x: the open section's to 0, at the panel's left, the others
    // to 280, where they stand as tabs at the right edge.
    sl::GameObject* tabs = Rect(scene, "SectionButtons", side, {-120, 0}, {0, 0});
    panel->userButton = PushButton(scene, "UserButton", tabs, {0, 250}, {160, 56}, "Account")->gameObject();
    panel->supportButton = PushButton(scene, "SupportButton", tabs, {280, 180}, {160, 56}, "Support")->gameObject();
    panel->volumeButton = PushButton(scene, "VolumeButton", tabs, {280, 110}, {160, 56}, "Volume")->gameObject();
    OnClick(panel->userButton->GetComponent<sl::Button>(), panel, &MainMenuPanel::ToggleAccountSideMenu);
    OnClick(panel->supportButton->GetComponent<sl::Button>(), panel, &MainMenuPanel::ToggleSupportSideMenu);
    OnClick(panel->volumeButton->GetComponent<sl::Button>(), panel, &MainMenuPanel::ToggleVolumeSideMenu);
    auto section = [&](const char* name, const char* title) {
        sl::GameObject* s = Rect(scene, name, side, {0, -120}, {380, 380});
        Caption(scene, Rect(scene, "Title", s, {0, 160}, {360, 40}), title);
        return s;
    };
    panel->accountSideMenuMain = section("AccountSection", "Account");
    panel->supportSideMenuMain = section("SupportSection", "Support");
    panel->volumeSubMenuMain = section("VolumeSection", "Volume");
    panel->accountMainPanel = Rect(scene, "AccountMain", panel->accountSideMenuMain.get(), {0, 0}, {360, 300});
    panel->accountSubpanel = Rect(scene, "AccountSubpanel", panel->accountSideMenuMain.get(), {0, 0}, {360, 300});
    panel->accountSubpanel->SetActive(false);

    sl::GameObject* badgeHolder = Rect(scene, "NotifCircleParent", canvas, {570, 290}, {40, 40});
    sl::GameObject* badge = Rect(scene, "NotifCircle", badgeHolder, {0, 0}, {36, 36});
    Picture(badge, sl::Color::Red(), false);
    menu->notifCountText = Caption(scene, badge, "0", 18);
    menu->notifCircle = badge;
    menu->notifCircleParent = badgeHolder;

    // Added after the panel so it stays tappable above it.
    sl::Button* burger = PushButton(scene, BackButton::kBurgerName, canvas, {600, 320}, {64, 56}, "=");
    auto* back = burger->gameObject()->AddComponent<BackButton>();
    OnClick(burger, menu, [](Korvin::MainMenu& m) { m.ToggleSidePanel(); });
    OnClick(burger, back, &BackButton::OnClick);
    menu->burgerButton = burger->gameObject();
}

void BuildTutorialSwitch(sl::Scene& scene, sl::GameObject* canvas, TutorialManager* tutorial) {
    sl::Button* b = PushButton(scene, "TutorialButton", canvas, {500, 320}, {64, 56}, "?");
    OnClick(b, tutorial, &TutorialManager::Toggle);
}

} // namespace

void BuildShell(sl::Scene& scene) {
    sl::GameObject* monitorObject = scene.Find("GlobalARManager");
    GlobalARManager* monitor = monitorObject ? monitorObject->GetComponent<GlobalARManager>() : nullptr;

    sl::GameObject* shell = sl::GameObject::CreateIn(scene, "Shell");
    auto* switcher = shell->AddComponent<ArvrManager>();
    auto* account = shell->AddComponent<AccountSceneManager>();
    auto* mainManager = shell->AddComponent<MainManager>();
    auto* back = shell->AddComponent<BackButtonManager>();
    auto* tutorial = shell->AddComponent<TutorialManager>();
    mainManager->arCamera = scene.Find("ARCamera");
    if (sl::GameObject* cards = scene.Find("Cards")) {
        account->trackersParent = cards;
        for (sl::Transform* card : cards->transform()->children()) switcher->trackers.emplace_back(card->gameObject());
    }

    BuildVRRig(scene, switcher);
    BuildLoadingOverlay(scene, monitor);

    sl::GameObject* canvas = RootCanvas(scene, "ShellCanvas", 10);
    auto* menu = canvas->AddComponent<Korvin::MainMenu>();
    auto* panel = canvas->AddComponent<MainMenuPanel>();
    BuildModeBar(scene, canvas, switcher, panel);
    BuildNotificationsInbox(scene, canvas); // under the side panel when that is open
    BuildSidePanel(scene, canvas, menu, panel);
    BuildTutorialSwitch(scene, canvas, tutorial);
    BuildAccountPanels(scene, canvas);

    sl::GameObject* dialogs = RootCanvas(scene, "DialogCanvas", 30);
    BuildLoadingIcon(scene, dialogs);
    BuildQuitPopup(scene, dialogs, back);
    BuildAlertBox(scene, dialogs);
}

} // namespace starlume
