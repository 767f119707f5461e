// The shell's objects of the menu scene: the top bar (mode bar with its explore list on the left;
// inbox bell, help and menu buttons on the right), the side panel with its account, help and
// sound sections, the camera notice, the loading overlay, the alert box, the spinner, the
// back-key stack, the tutorial switch and the stereo camera rig the switch shows and hides. The
// words (mode names, the explore list's titles, the help texts) come from assets/scenes/shell.json.
#include <string>
#include <vector>

#include "ar/GlobalARManager.h"
#include "audio/UniversalBGM.h"
#include "content/SceneNames.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/services/Folders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutStack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ViewerValues.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Icons.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/OnOffLook.h"
#include "scenes/kit/SceneValues.h"
#include "scenes/kit/Style.h"
#include "shell/AccountSceneManager.h"
#include "shell/AlertBox.h"
#include "shell/ArvrManager.h"
#include "shell/BackButton.h"
#include "shell/BackButtonManager.h"
#include "shell/CameraNotice.h"
#include "shell/LoadingIcon.h"
#include "shell/MainManager.h"
#include "shell/MainMenu.h"
#include "shell/MainMenuExpandCollapse.h"
#include "shell/MainMenuPanel.h"
#include "shell/TutorialManager.h"
#include "vr/VRCamera.h"

#ifndef STARLUME_VERSION
#define STARLUME_VERSION "development build"
#endif

namespace starlume {
namespace {

using namespace kit;

// The shell's words (assets/scenes/shell.json).
struct ExploreEntry {
    std::string scene, title;
};
struct ShellValues {
    std::string ar, vr, mixed, explore, games;
    std::vector<ExploreEntry> exploreList;
    std::string accountSection, supportSection, volumeSection;
    std::string music, narration, ambient;
    std::string help, credits, versionLabel, dataLabel;
};

ShellValues LoadShellValues() {
    return LoadSceneValues<ShellValues>("scenes/shell.json", [](FieldReader& in, ShellValues& v) {
        in.Object("modes", [&](FieldReader& m) {
            m.Text("AR", v.ar);
            m.Text("VR", v.vr);
            m.Text("Mixed", v.mixed);
            m.Text("Explore", v.explore);
            m.Text("Games", v.games);
        });
        in.ObjectList("explore", v.exploreList, [](FieldReader& e, ExploreEntry& entry) {
            e.Text("scene", entry.scene);
            e.Text("title", entry.title);
        });
        in.Object("sections", [&](FieldReader& s) {
            s.Text("account", v.accountSection);
            s.Text("support", v.supportSection);
            s.Text("volume", v.volumeSection);
        });
        in.Object("volume", [&](FieldReader& s) {
            s.Text("music", v.music);
            s.Text("narration", v.narration);
            s.Text("ambient", v.ambient);
        });
        in.Object("support", [&](FieldReader& s) {
            s.Text("help", v.help);
            s.Text("credits", v.credits);
            s.Text("versionLabel", v.versionLabel);
            s.Text("dataLabel", v.dataLabel);
        });
    });
}

std::string TitleOf(const ShellValues& values, std::string_view scene) {
    for (const ExploreEntry& e : values.exploreList)
        if (e.scene == scene) return e.title;
    return std::string(scene);
}

// The top bar's height and where its row of controls sits.
constexpr float kBarTop = 12;
constexpr float kEdge = 16;

void BuildLoadingOverlay(sl::Scene& scene, GlobalARManager* monitor) {
    sl::GameObject* canvas = RootCanvas(scene, "LoadingCanvas", 20);
    auto cover = [&](const char* name, sl::Color colour, bool blocks) {
        sl::GameObject* go = Rect(scene, name, canvas);
        Fill(go);
        Picture(go, colour, blocks);
        return go;
    };
    sl::GameObject* intro = cover("IntroBG", {0, 0, 0, 1}, false);
    sl::GameObject* transition = cover("LoadingTransitionBG", {0, 0, 0, 1}, false);
    sl::GameObject* panel = cover("LoadingPanel", {0, 0, 0, 0.7f}, true); // blocks taps while a switch runs
    sl::GameObject* icon = Rect(scene, "IntroIcon", canvas, {0, 0}, {160, 160});
    sl::Image* logo = Picture(icon, TheStyle().palette.accent, false);
    logo->sprite = "builtin:ring";
    if (monitor) {
        monitor->introBG = intro;
        monitor->loadingTransitionBG = transition;
        monitor->loadingPanel = panel;
        monitor->introIcon = icon;
    }
}

// The alert dialog: a strip of the header colour over the window, the header in that colour, the
// message and the labelled confirm button, stacked so that a long message makes the window taller.
void BuildAlertBox(sl::Scene& scene, sl::GameObject* canvas) {
    const Style& style = TheStyle();
    sl::GameObject* root = Rect(scene, "AlertBox", canvas);
    Fill(root);
    Picture(root, style.palette.scrim, true);
    auto* box = root->AddComponent<Korvin::AlertBox>();
    sl::GameObject* window = Panel(scene, "Window", root, {0, 0}, {560, 200});
    Stack(window, style.space.m, true)->paddingBottom = style.space.l;
    sl::GameObject* header = Rect(scene, "Header", window);
    Span(header, Edge::Top, style.panelRadius, 6);
    box->headerImage = RoundedPicture(header, sl::Color::Red(), 3, false);
    sl::Text* title = Words(Rect(scene, "HeaderText", window), "", style.type.heading);
    Span(title->gameObject(), Edge::Top, style.space.l, 30);
    title->bold = true;
    box->headerText = title;
    sl::Text* message = Words(Rect(scene, "Message", window), "", style.type.body);
    Span(message->gameObject(), Edge::Top, style.space.l, 30);
    box->messageText = message;
    sl::Button* confirm =
        PushButton(scene, "ConfirmButton", window, {0, 0}, {220, style.controlHeight}, "Confirm", sl::Color::Cyan());
    box->confirmButton = confirm->gameObject();
    box->confirmText = confirm->gameObject()->GetComponentInChildren<sl::Text>();
    OnClick(confirm, box, &Korvin::AlertBox::OnConfirm);
    sl::GameObject* drop = Rect(scene, "DropDownAlert", window);
    Span(drop, Edge::Top, style.space.l, 60);
    RoundedPicture(drop, style.palette.surfaceRaised, style.controlRadius, false);
    drop->SetActive(false);
    box->dropDownAlertbox = drop;
    box->mainWindow = window;
}

void BuildLoadingIcon(sl::Scene& scene, sl::GameObject* canvas) {
    sl::GameObject* root = Rect(scene, "LoadingIcon", canvas, {0, 0}, {120, 40});
    Pin(root, Edge::Bottom, {0, 120});
    auto* spinner = root->AddComponent<Korvin::LoadingIcon>();
    spinner->isInstance = true;
    for (int i = 0; i < 3; ++i) {
        sl::GameObject* circle =
            Rect(scene, "Circle" + std::to_string(i + 1), root, {-40.f + 40.f * static_cast<float>(i), 0}, {20, 20});
        Picture(circle, sl::Color::White(), false)->sprite = "builtin:circle";
        spinner->circles.emplace_back(circle);
    }
}

void BuildQuitPopup(sl::Scene& scene, sl::GameObject* canvas, BackButtonManager* back) {
    const Style& style = TheStyle();
    sl::GameObject* popup = Panel(scene, "QuitPopup", canvas, {0, 0}, {480, 200});
    Label(scene, "Question", popup, {0, 40}, {440, 50}, "Quit Starlume?", style.type.heading)->bold = true;
    OnClick(
        PushButton(scene, "QuitButton", popup, {-100, -45}, {180, style.controlHeight}, "Quit", style.palette.danger),
        back, &BackButtonManager::QuitApp);
    OnClick(PushButton(scene, "CancelButton", popup, {100, -45}, {180, style.controlHeight}, "Cancel",
                       style.palette.surfaceRaised),
            back, &BackButtonManager::ShowQuitPopup);
    popup->SetActive(false);
    back->quitPopup = popup;
}

// The stereo viewer's rig: the root moves with the user, its head turns with the device's attitude
// and carries the centre camera (drawn as two eyes in the viewer states) and the camera-video
// plane; the menu pivot beside the head keeps the VR menu in front of the user.
void BuildVRRig(sl::Scene& scene, ArvrManager* switcher) {
    const ViewerValues values = LoadViewerValues();
    sl::GameObject* rig = sl::GameObject::CreateIn(scene, "VRCamera");
    auto* viewer = rig->AddComponent<VRCamera>();
    sl::GameObject* head = sl::GameObject::CreateIn(scene, "Head", rig->transform());
    auto* camera = head->AddComponent<sl::Camera>();
    camera->depth = 1;
    camera->clearFlags = sl::CameraClearFlags::SolidColor;
    camera->SetEnabled(false);
    sl::GameObject* light = sl::GameObject::CreateIn(scene, "Directional Light", rig->transform());
    light->AddComponent<sl::Light>()->type = sl::LightType::Directional;
    light->transform()->SetLocalEulerAngles({40, 30, 0});
    sl::GameObject* plane = sl::GameObject::CreateIn(scene, "BackgroundPlane", head->transform());
    // The camera picture itself is drawn behind the cameras; the plane stands for it in the
    // shell's show and hide, and draws nothing of its own.
    auto* planeRenderer = plane->AddComponent<sl::MeshRenderer>();
    planeRenderer->mesh = "quad";
    planeRenderer->SetEnabled(false);
    plane->transform()->SetLocalPosition({0, 0, 50});
    sl::GameObject* menuPivot = sl::GameObject::CreateIn(scene, "VRCanvasPivot", rig->transform());
    sl::GameObject* container = sl::GameObject::CreateIn(scene, "VRCanvasContainer", menuPivot->transform());
    container->transform()->SetLocalPosition({0, values.menuDrop, values.menuDistance});
    viewer->vrPivot = rig;
    viewer->vrCamera = head;
    viewer->vrCanvasPivot = menuPivot;
    viewer->vrCanvasContainer = container;
    viewer->backgroundPlane = plane;
    viewer->directionalLights = {light};
    viewer->eyeSeparation = values.eyeSeparation;
    viewer->keyTurnSpeed = values.keyTurnSpeed;
    viewer->menuDistance = values.menuDistance;
    rig->SetActive(false);
    switcher->vrCamera = rig;
    switcher->vrCameraComponent = camera;
    switcher->directionalLights = {light};
    switcher->backgroundPlane = plane;
}

constexpr sl::Vector2 kModeButton{112, 44};
constexpr float kModeStep = 120;

void BuildModeBar(sl::Scene& scene, sl::GameObject* canvas, ArvrManager* switcher, MainMenuPanel* panel,
                  const ShellValues& words) {
    const Style& style = TheStyle();
    const float width = kModeStep * 4 + kModeButton.x;
    sl::GameObject* bar = Rect(scene, "ModeBar", canvas, {0, 0}, {width, kModeButton.y});
    Pin(bar, Edge::TopLeft, {kEdge, -kBarTop});
    auto* barPanel = bar->AddComponent<MainMenuExpandCollapse>();
    barPanel->width = width;
    barPanel->initHeight = kModeButton.y;
    barPanel->isExpanded = true;
    panel->sceneSelectButtons = barPanel;

    // Each mode button marks itself and switches to its scene state; the games button first picks
    // the game hub as the non-card scene. The explore button opens the non-card list (below).
    struct Mode {
        const char* name;
        const std::string& label;
        sl::Ref<sl::Image> ArvrManager::*image;
        const char* state; // null: the explore button
        const char* nonArScene; // null: none to pick
    };
    const Mode modes[] = {{"ARButton", words.ar, &ArvrManager::arButton, "AR", nullptr},
                          {"VRButton", words.vr, &ArvrManager::vrButton, "VR", nullptr},
                          {"MixedButton", words.mixed, &ArvrManager::mixedButton, "Mixed", nullptr},
                          {"NonARButton", words.explore, &ArvrManager::nonArButton, nullptr, nullptr},
                          {"GameButton", words.games, &ArvrManager::gameButton, "NonAR", "Game"}};
    sl::Button* explore = nullptr;
    int place = 0;
    for (const Mode& m : modes) {
        sl::Button* b = PushButton(scene, m.name, bar, {0, 0}, kModeButton, m.label, ArvrManager::kIdle);
        Pin(b->gameObject(), Edge::Left, {kModeStep * static_cast<float>(place++), 0});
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

    // The non-card selection, a list that drops below the mode bar: one button per explorer scene
    // and the markerless AR scene, in three columns.
    constexpr int kColumns = 3;
    constexpr sl::Vector2 kEntry{220, 44};
    const float pad = style.space.m;
    int entries = 0;
    for (const auto& [value, sceneName] : scene_names::kNonArScenes) entries += value != "Game";
    const int rows = (entries + kColumns - 1) / kColumns;
    const sl::Vector2 listSize{pad * 2 + kColumns * kEntry.x + (kColumns - 1) * style.space.s,
                               pad * 2 + static_cast<float>(rows) * (kEntry.y + style.space.s) - style.space.s};
    sl::GameObject* list = Rect(scene, "NonARPanel", canvas, {0, 0}, listSize);
    Pin(list, Edge::TopLeft, {kEdge, -(kBarTop + kModeButton.y + style.space.s)});
    RoundedPicture(list, style.palette.surface, style.panelRadius, true, true);
    auto* listPanel = list->AddComponent<MainMenuExpandCollapse>();
    listPanel->width = listSize.x;
    listPanel->initHeight = 0;
    listPanel->expHeight = listSize.y;
    switcher->nonArCollapsiblePanel = listPanel;
    switcher->nonArButtons = list;
    list->AddComponent<sl::CanvasGroup>();
    list->AddComponent<sl::RectMask2D>(); // collapsed, the list shows and catches nothing
    OnClick(explore, listPanel, &MainMenuExpandCollapse::OnChangeSize);
    int i = 0;
    for (const auto& [value, sceneName] : scene_names::kNonArScenes) {
        if (value == "Game") continue;
        sl::Button* b = PushButton(scene, std::string(value), list, {0, 0}, kEntry, TitleOf(words, value),
                                   style.palette.surfaceRaised);
        b->gameObject()->GetComponentInChildren<sl::Text>()->fontSize = style.type.label;
        Pin(b->gameObject(), Edge::TopLeft,
            {pad + static_cast<float>(i % kColumns) * (kEntry.x + style.space.s),
             -(pad + static_cast<float>(i / kColumns) * (kEntry.y + style.space.s))});
        sl::Ref<sl::Image> image = b->gameObject()->GetComponent<sl::Image>();
        switcher->submenuImages.emplace_back(image);
        OnClick(b, switcher, [value = std::string(value), image](ArvrManager& s) {
            s.ChangeSubMenuColor(image.get());
            s.SetNonArScene(value);
            s.ARVRMode("NonAR");
        });
        ++i;
    }
}

// A labelled volume slider of the sound section, wired to its channel's change handler.
sl::Slider* VolumeRow(sl::Scene& scene, sl::GameObject* section, const char* name, const std::string& label, float y) {
    const Style& style = TheStyle();
    sl::Text* caption =
        Words(Rect(scene, std::string(name) + "Label", section), label, style.type.label, sl::TextAnchor::MiddleLeft);
    Span(caption->gameObject(), Edge::Top, 0, 26, y);
    sl::Slider* slider = SliderControl(scene, name, section, {0, 0}, {0, 36});
    Span(slider->gameObject(), Edge::Top, 0, 36, y - 28);
    return slider;
}

void BuildVolumeSection(sl::Scene& scene, sl::GameObject* section, const ShellValues& words) {
    sl::GameObject* audio = scene.Find("Audio");
    UniversalBGM* bgm = audio ? audio->GetComponent<UniversalBGM>() : nullptr;
    sl::Slider* music = VolumeRow(scene, section, "MusicSlider", words.music, -56);
    sl::Slider* narration = VolumeRow(scene, section, "NarrationSlider", words.narration, -136);
    sl::Slider* ambient = VolumeRow(scene, section, "AmbientSlider", words.ambient, -216);
    if (!bgm) return;
    bgm->volumeSliderBGM = music;
    bgm->volumeSliderVO = narration;
    bgm->volumeSliderAmbient = ambient;
}

void BuildSupportSection(sl::Scene& scene, sl::GameObject* section, const ShellValues& words) {
    const Style& style = TheStyle();
    sl::GameObject* page = Rect(scene, "Page", section);
    Fill(page, 0, 0, 0, 48);
    Stack(page, style.space.m);
    Paragraph(scene, "Help", page, words.help, style.type.label);
    Paragraph(scene, "Credits", page, words.credits, style.type.label)->color = style.palette.inkMuted;
    FactRow(scene, "Version", page, words.versionLabel, style.type.label, 0.4f)->text = STARLUME_VERSION;
    Paragraph(scene, "DataFolderLabel", page, words.dataLabel, style.type.caption)->color = style.palette.inkMuted;
    Paragraph(scene, "DataFolder", page, sl::Folders::DataFolder().string(), style.type.caption);
}

void BuildSidePanel(sl::Scene& scene, sl::GameObject* canvas, Korvin::MainMenu* menu, MainMenuPanel* panel,
                    const ShellValues& words) {
    const Style& style = TheStyle();
    constexpr float kWidth = 420;
    sl::GameObject* overlay = Rect(scene, "OverlayBG", canvas);
    Fill(overlay);
    Picture(overlay, {0, 0, 0, 0}, true);
    overlay->SetActive(false);
    menu->overlayBG = overlay;

    // Closed at x 0 just beyond the right edge; open, it slides in by its width.
    sl::GameObject* side = Rect(scene, "SidePanel", canvas);
    sl::RectTransform* rt = side->rectTransform();
    rt->SetAnchors({1, 0}, {1, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({kWidth, 0});
    rt->SetAnchoredPosition({0, 0});
    Picture(side, style.palette.surface.WithAlpha(0.98f), true);
    menu->sidePanel = side;
    menu->sidePanelPos = -static_cast<int>(kWidth);

    // The section buttons, one row each below the top bar: the open section's at x 0, at the
    // panel's left, the others shifted right by the panel's button shift, all inside the panel.
    constexpr sl::Vector2 kTab{120, 40};
    sl::GameObject* tabs = Rect(scene, "SectionButtons", side, {0, 0}, {0, 0});
    Pin(tabs, Edge::TopLeft, {12 + kTab.x * 0.5f, -(kBarTop + 44 + style.space.m)});
    auto tab = [&](const char* name, const char* icon, const std::string& label, float row) {
        sl::Button* b = IconLabelButton(scene, name, tabs, {0, -row * (kTab.y + style.space.s) - kTab.y * 0.5f}, kTab,
                                        icon, label, style.palette.surfaceRaised);
        b->gameObject()->transform()->Find("Label")->gameObject()->GetComponent<sl::Text>()->fontSize =
            style.type.caption;
        return b->gameObject();
    };
    panel->userButton = tab("UserButton", icons::kUser, words.accountSection, 0);
    panel->supportButton = tab("SupportButton", icons::kSupport, words.supportSection, 1);
    panel->volumeButton = tab("VolumeButton", icons::kVolume, words.volumeSection, 2);
    // The open section's button is marked on.
    auto markOpen = [&](sl::GameObject* button, sl::Ref<sl::GameObject> MainMenuPanel::*section) {
        auto* look = button->AddComponent<OnOffLook>();
        look->face = button->GetComponent<sl::Image>();
        look->onColor = style.palette.accent;
        look->offColor = style.palette.surfaceRaised;
        sl::Ref<MainMenuPanel> ref = panel;
        look->state = [ref, section] {
            const MainMenuPanel* p = ref.get();
            const sl::GameObject* content = p ? (p->*section).get() : nullptr;
            return content && content->activeSelf();
        };
    };
    panel->supportButton->transform()->SetLocalPosition(panel->supportButton->transform()->localPosition() +
                                                        sl::Vector3{MainMenuPanel::kButtonShift, 0, 0});
    panel->volumeButton->transform()->SetLocalPosition(panel->volumeButton->transform()->localPosition() +
                                                       sl::Vector3{MainMenuPanel::kButtonShift, 0, 0});
    OnClick(panel->userButton->GetComponent<sl::Button>(), panel, &MainMenuPanel::ToggleAccountSideMenu);
    OnClick(panel->supportButton->GetComponent<sl::Button>(), panel, &MainMenuPanel::ToggleSupportSideMenu);
    OnClick(panel->volumeButton->GetComponent<sl::Button>(), panel, &MainMenuPanel::ToggleVolumeSideMenu);

    const float contentTop = kBarTop + 44 + style.space.m + 3 * (kTab.y + style.space.s) + style.space.s;
    auto section = [&](const char* name, const std::string& title) {
        sl::GameObject* s = Rect(scene, name, side);
        Fill(s, style.space.l, style.space.l, style.space.l, contentTop);
        sl::Text* heading = Words(Rect(scene, "Title", s), title, style.type.heading, sl::TextAnchor::MiddleLeft);
        heading->bold = true;
        Span(heading->gameObject(), Edge::Top, 0, 36);
        return s;
    };
    panel->accountSideMenuMain = section("AccountSection", words.accountSection);
    panel->supportSideMenuMain = section("SupportSection", words.supportSection);
    panel->volumeSubMenuMain = section("VolumeSection", words.volumeSection);
    markOpen(panel->userButton.get(), &MainMenuPanel::accountSideMenuMain);
    markOpen(panel->supportButton.get(), &MainMenuPanel::supportSideMenuMain);
    markOpen(panel->volumeButton.get(), &MainMenuPanel::volumeSubMenuMain);
    BuildSupportSection(scene, panel->supportSideMenuMain.get(), words);
    BuildVolumeSection(scene, panel->volumeSubMenuMain.get(), words);
    panel->accountMainPanel = Rect(scene, "AccountMain", panel->accountSideMenuMain.get());
    Fill(panel->accountMainPanel.get(), 0, 0, 0, 48);
    // The sub-panel (the account forms) covers the whole side panel below the top bar.
    panel->accountSubpanel = Rect(scene, "AccountSubpanel", side);
    Fill(panel->accountSubpanel.get(), 0, 0, 0, 0);
    panel->accountSubpanel->SetActive(false);
}

// The right end of the top bar: the notifications bell (built with the inbox), help and the menu
// button that opens the side panel, with the unread badge on it.
void BuildTopRight(sl::Scene& scene, sl::GameObject* canvas, Korvin::MainMenu* menu, TutorialManager* tutorial) {
    const Style& style = TheStyle();
    const float step = style.iconButton + style.space.s;
    sl::Button* help = IconButton(scene, "TutorialButton", canvas, {0, 0}, icons::kHelp, style.palette.surfaceRaised);
    Pin(help->gameObject(), Edge::TopRight, {-(kEdge + step), -kBarTop});
    OnClick(help, tutorial, &TutorialManager::Toggle);

    sl::GameObject* badgeHolder = Rect(scene, "NotifCircleParent", canvas, {0, 0}, {26, 26});
    Pin(badgeHolder, Edge::TopRight, {-(kEdge - 6), -(kBarTop - 6)});
    sl::GameObject* badge = Rect(scene, "NotifCircle", badgeHolder, {0, 0}, {26, 26});
    Picture(badge, style.palette.danger, false)->sprite = "builtin:circle";
    menu->notifCountText = Caption(scene, badge, "0", style.type.caption);
    menu->notifCountText->gameObject()->rectTransform()->SetSizeDelta({0, 0});
    menu->notifCircle = badge;
    menu->notifCircleParent = badgeHolder;

    // Added after the side panel so it stays tappable above it.
    sl::Button* burger = IconButton(scene, BackButton::kBurgerName, canvas, {0, 0}, icons::kMenu, style.palette.accent);
    Pin(burger->gameObject(), Edge::TopRight, {-kEdge, -kBarTop});
    auto* back = burger->gameObject()->AddComponent<BackButton>();
    OnClick(burger, menu, [](Korvin::MainMenu& m) { m.ToggleSidePanel(); });
    OnClick(burger, back, &BackButton::OnClick);
    menu->burgerButton = burger->gameObject();
    // The badge goes over the button.
    badgeHolder->transform()->SetSiblingIndex(static_cast<int>(canvas->transform()->childCount()) - 1);
}

void BuildCameraNotice(sl::Scene& scene, sl::GameObject* canvas) {
    const Style& style = TheStyle();
    sl::GameObject* holder = Child(scene, "CameraNoticeManager", canvas);
    auto* manager = holder->AddComponent<CameraNotice>();
    sl::GameObject* notice = Rect(scene, "CameraNotice", canvas, {0, 0}, {640, 40});
    Pin(notice, Edge::Top, {0, -(kBarTop + 44 + style.space.s)});
    RoundedPicture(notice, style.palette.surface, 20, false, true);
    sl::Text* icon = IconGlyph(scene, notice, icons::kCamera, style.type.label);
    Pin(icon->gameObject(), Edge::Left, {12, 0});
    icon->color = style.palette.warning;
    sl::Text* text = Words(Rect(scene, "Text", notice), "", style.type.caption);
    Fill(text->gameObject(), 40, 0, 12, 0);
    notice->SetActive(false);
    manager->notice = notice;
    manager->noticeText = text;
}

} // namespace

void BuildShell(sl::Scene& scene) {
    sl::GameObject* monitorObject = scene.Find("GlobalARManager");
    GlobalARManager* monitor = monitorObject ? monitorObject->GetComponent<GlobalARManager>() : nullptr;
    const ShellValues words = LoadShellValues();

    sl::GameObject* shell = sl::GameObject::CreateIn(scene, "Shell");
    auto* switcher = shell->AddComponent<ArvrManager>();
    auto* account = shell->AddComponent<AccountSceneManager>();
    auto* mainManager = shell->AddComponent<MainManager>();
    auto* back = shell->AddComponent<BackButtonManager>();
    auto* tutorial = shell->AddComponent<TutorialManager>();
    mainManager->arCamera = scene.Find("ARCamera");
    // The card objects, whose content may not be built yet.
    if (sl::GameObject* cards = scene.FindBuilt("Cards")) {
        account->trackersParent = cards;
        for (sl::Transform* card : cards->transform()->children()) switcher->trackers.emplace_back(card->gameObject());
    }

    BuildVRRig(scene, switcher);
    BuildLoadingOverlay(scene, monitor);

    sl::GameObject* canvas = RootCanvas(scene, "ShellCanvas", 10);
    auto* menu = canvas->AddComponent<Korvin::MainMenu>();
    auto* panel = canvas->AddComponent<MainMenuPanel>();
    BuildModeBar(scene, canvas, switcher, panel, words);
    BuildCameraNotice(scene, canvas);
    BuildNotificationsInbox(scene, canvas); // under the side panel when that is open
    BuildSidePanel(scene, canvas, menu, panel, words);
    BuildTopRight(scene, canvas, menu, tutorial);
    BuildAccountPanels(scene, canvas);

    sl::GameObject* dialogs = RootCanvas(scene, "DialogCanvas", 30);
    BuildDownloadMenu(scene, canvas, RootCanvas(scene, "DownloadWindowCanvas", 28), switcher);
    BuildLoadingIcon(scene, dialogs);
    BuildQuitPopup(scene, dialogs, back);
    BuildAlertBox(scene, dialogs);
}

} // namespace starlume
