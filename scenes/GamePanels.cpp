#include "scenes/GamePanels.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "games/hub/BackSceneTest.h"
#include "games/hub/GameSounds.h"
#include "games/hub/IrisRotator.h"
#include "games/hub/QuizGameManager.h"
#include "games/hub/QuizScoreManager.h"
#include "games/hub/QuizUIManager.h"
#include "games/hub/SceneManager.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"

namespace starlume {
namespace {

using namespace kit;
using games::QuizGameManager;
using games::QuizUIManager;

constexpr sl::Color kBackdrop{0.03f, 0.04f, 0.1f, 1};
constexpr sl::Color kPanel{0.09f, 0.11f, 0.24f, 0.97f};
constexpr sl::Color kShade{0, 0, 0, 0.6f};
constexpr sl::Color kButton{0.48f, 0.67f, 1.f, 1.f};
constexpr sl::Color kEasy{0.35f, 0.8f, 0.45f, 1}, kMedium{0.98f, 0.75f, 0.25f, 1}, kHard{0.95f, 0.4f, 0.35f, 1};
constexpr sl::Color kSkips{1, 0.64f, 0, 1};

// A full-screen layer that dims what is under it and takes the taps meant for it.
sl::GameObject* Overlay(sl::Scene& scene, const char* name, sl::GameObject* canvas, sl::Vector2 window) {
    sl::GameObject* shade = Rect(scene, name, canvas, {0, 0}, {2400, 1400});
    Picture(shade, kShade, true);
    Picture(Rect(scene, "Window", shade, {0, 0}, window), kPanel, true);
    shade->SetActive(false);
    return shade;
}

sl::Text* Line(sl::Scene& scene, sl::GameObject* window, const char* name, sl::Vector2 at, const std::string& text,
               int size, sl::Color colour = sl::Color::White()) {
    sl::Text* t = Label(scene, name, window, at, {520, 48}, text, size);
    t->color = colour;
    return t;
}

void BuildTopBar(sl::Scene& scene, sl::GameObject* canvas, QuizGameManager& game, QuizUIManager& ui,
                 GameShellParts& parts, const std::string& title) {
    sl::GameObject* bar = Rect(scene, "TopBar", canvas, {0, 240}, {1080, 56});
    Picture(bar, {0.08f, 0.1f, 0.22f, 0.85f}, false);
    Label(scene, "Title", bar, {-400, 0}, {260, 48}, title, 26, sl::TextAnchor::MiddleLeft)->bold = true;
    game.roundText = Label(scene, "RoundText", bar, {-110, 0}, {160, 48}, "01 / 10", 28);
    game.clockText = Label(scene, "ClockText", bar, {80, 0}, {180, 48}, "00:00:00", 28);
    sl::Button* pause = PushButton(scene, "PauseButton", bar, {300, 0}, {130, 44}, "Pause", kButton);
    OnClick(pause, &ui, &QuizUIManager::PauseGame);
    parts.skipButton = PushButton(scene, "SkipButton", bar, {460, 0}, {130, 44}, "Skip", kMedium);
    ui.buttonObjects = {pause->gameObject(), parts.skipButton->gameObject()};
}

void BuildDifficultyWindow(sl::Scene& scene, sl::GameObject* canvas, QuizGameManager& game, QuizUIManager& ui,
                           void (*choose)(QuizGameManager&, QuizUIManager&, int)) {
    sl::GameObject* shade = Overlay(scene, "DifficultyWindow", canvas, {640, 380});
    sl::GameObject* window = shade->transform()->GetChild(0)->gameObject();
    Line(scene, window, "Title", {0, 130}, "Choose your level", 36)->bold = true;
    struct Level {
        const char* name;
        const char* label;
        sl::Color colour;
    };
    const Level levels[] = {
        {"EasyButton", "Easy", kEasy}, {"MediumButton", "Medium", kMedium}, {"HardButton", "Hard", kHard}};
    const ListLayout places{{0, 45}, {0, -85}};
    for (int d = 0; d < 3; ++d) {
        sl::Button* b =
            PushButton(scene, levels[d].name, window, places.At(d), {360, 70}, levels[d].label, levels[d].colour);
        b->gameObject()->GetComponentInChildren<sl::Text>(true)->fontSize = 30;
        sl::Ref<QuizUIManager> uiRef = &ui;
        OnClick(b, &game, [d, choose, uiRef](QuizGameManager& g) {
            g.Button_Sfx();
            if (QuizUIManager* u = uiRef.get()) choose(g, *u, d);
        });
    }
    game.difficultyWindow = shade;
}

void BuildConfirm(sl::Scene& scene, sl::GameObject* canvas, games::Scene_Manager& navigation) {
    sl::GameObject* shade = Overlay(scene, "ConfirmMainMenu", canvas, {560, 260});
    sl::GameObject* window = shade->transform()->GetChild(0)->gameObject();
    Line(scene, window, "Question", {0, 60}, "Back to the games?", 32);
    OnClick(PushButton(scene, "YesButton", window, {-120, -60}, {200, 64}, "Yes", kButton), &navigation,
            &games::Scene_Manager::return_to_mainmenu);
    OnClick(PushButton(scene, "NoButton", window, {120, -60}, {200, 64}, "No", kButton), &navigation,
            &games::Scene_Manager::Hide_conf_mainmenu);
    navigation.conf_mainmenu = shade;
}

void BuildPausePanel(sl::Scene& scene, sl::GameObject* canvas, QuizGameManager& game, QuizUIManager& ui,
                     games::Scene_Manager& navigation) {
    sl::GameObject* shade = Overlay(scene, "PausePanel", canvas, {600, 440});
    sl::GameObject* window = shade->transform()->GetChild(0)->gameObject();
    Line(scene, window, "Title", {0, 165}, "Paused", 40)->bold = true;
    ui.timer_pause = Line(scene, window, "Clock", {0, 100}, "00:00:00", 34);
    ui.date_pause = Line(scene, window, "Date", {0, 50}, "", 24, {0.75f, 0.8f, 1, 1});
    OnClick(PushButton(scene, "ResumeButton", window, {0, -30}, {300, 64}, "Resume", kEasy), &ui,
            &QuizUIManager::ResumeGame);
    OnClick(PushButton(scene, "RetryButton", window, {-150, -120}, {260, 64}, "Retry", kButton), &game,
            &QuizGameManager::RetryGame);
    OnClick(PushButton(scene, "BackButton", window, {150, -120}, {260, 64}, "Games", kButton), &navigation,
            &games::Scene_Manager::Show_conf_mainmenu);
    ui.pausePanel = shade;
}

void BuildEndPanel(sl::Scene& scene, sl::GameObject* canvas, QuizGameManager& game, sl::GameObject* back) {
    sl::GameObject* shade = Overlay(scene, "EndGamePanel", canvas, {640, 500});
    sl::GameObject* window = shade->transform()->GetChild(0)->gameObject();
    Line(scene, window, "Title", {0, 195}, "Well done!", 44, kMedium)->bold = true;
    game.endDateText = Line(scene, window, "Date", {0, 140}, "", 24, {0.75f, 0.8f, 1, 1});
    const ListLayout rows{{0, 75}, {0, -55}};
    const char* labels[] = {"Skipped rounds", "Your time", "Best time"};
    sl::Ref<sl::Text>* values[] = {&game.endSkipText, &game.endTimeText, &game.endBestText};
    const char* names[] = {"Skips", "Time", "Best"};
    for (int i = 0; i < 3; ++i) {
        sl::GameObject* row = Rect(scene, names[i], window, rows.At(i), {520, 48});
        Label(scene, "Label", row, {-110, 0}, {300, 48}, labels[i], 28, sl::TextAnchor::MiddleLeft);
        sl::Text* value = Label(scene, "Value", row, {160, 0}, {200, 48}, "", 30, sl::TextAnchor::MiddleRight);
        value->bold = true;
        if (i == 0) value->color = kSkips;
        *values[i] = value;
    }
    OnClick(PushButton(scene, "RetryButton", window, {-150, -190}, {260, 70}, "Play again", kEasy), &game,
            &QuizGameManager::RetryGame);
    sl::Button* toHub = PushButton(scene, "BackButton", window, {150, -190}, {260, 70}, "Games", kButton);
    OnClick(toHub, back->GetComponent<games::backSceneTest>(), &games::backSceneTest::backGameSelect);
    game.end_game_panel = shade;
}

} // namespace

void ReadGameShellValues(FieldReader& in, GameShellValues& values) {
    in.Text("title", values.title);
    float rounds = 0;
    in.Number("rounds", rounds);
    values.rounds = static_cast<int>(rounds);
    in.Number("nextRoundTimer", values.nextRoundTimer);
    in.TextList("sounds", values.sounds);
    in.Object("effects", [&](FieldReader& effects) {
        effects.Text("typing", values.typingSound);
        effects.Text("static", values.staticSound);
        effects.Text("select", values.selectSound);
        effects.Text("glass", values.glassSound);
    });
}

GameShellParts BuildGameShell(sl::Scene& scene, const GameShellValues& values, QuizGameManager& game,
                              games::QuizScoreManager& score, QuizUIManager& ui,
                              void (*chooseDifficulty)(QuizGameManager&, QuizUIManager&, int)) {
    GameShellParts parts;
    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<sl::Camera>();
    camera->clearFlags = sl::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackdrop;
    cam->transform()->SetLocalPosition({0, 0, -10});

    parts.canvas = RootCanvas(scene, "Canvas", 0);
    Picture(Rect(scene, "Backdrop", parts.canvas, {0, 0}, {2400, 1400}), kBackdrop, false);
    parts.play = Rect(scene, "Play", parts.canvas, {0, -50}, {1080, 600});

    parts.audio = Child(scene, "Audio", nullptr);
    game.audioSource = Child(scene, "Effects", parts.audio)->AddComponent<sl::AudioSource>();
    game.voiceSource = Child(scene, "Voice", parts.audio)->AddComponent<sl::AudioSource>();
    game.audioClips = games::GameClips(values.sounds);
    game.finalRoundCount = values.rounds;
    game.NextRoundTimer = values.nextRoundTimer;
    game.planets = SharedContent().PlanetLists();
    game.gameName = scene.name();
    game.scoreManager = &score;
    game.uiManager = &ui;
    ui.gameManager = &game;
    score.gameManager = &game;

    sl::GameObject* navigationObject = Child(scene, "SceneManager", nullptr);
    auto* navigation = navigationObject->AddComponent<games::Scene_Manager>();
    navigation->gameManager = &game;
    navigationObject->AddComponent<games::backSceneTest>();

    BuildTopBar(scene, parts.canvas, game, ui, parts, values.title);
    OnClick(parts.skipButton, &score, &games::QuizScoreManager::skipped);
    BuildDifficultyWindow(scene, parts.canvas, game, ui, chooseDifficulty);
    BuildEndPanel(scene, parts.canvas, game, navigationObject);
    BuildPausePanel(scene, parts.canvas, game, ui, *navigation);
    BuildConfirm(scene, parts.canvas, *navigation);
    return parts;
}

} // namespace starlume
