// "GuessThePlanet": the shared game shell, the planet picture with its iris ring, its hard-mode
// cover and the drop target over it, the typed clues and the row of name labels. The rounds,
// the number of wrong names, the typing time and the sounds come from the scene's values,
// assets/scenes/guess-the-planet.json; the clues from assets/PlanetDescriptions.json.
#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/guess_the_planet/GTP_DescriptionManager.h"
#include "games/guess_the_planet/GTP_GameManager.h"
#include "games/guess_the_planet/GTP_OptionScript.h"
#include "games/guess_the_planet/GTP_Shell.h"
#include "games/hub/GameSounds.h"
#include "games/hub/IrisRotator.h"
#include "scenes/GamePanels.h"
#include "scenes/GamePictures.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace {

using namespace kit;

struct GuessThePlanetValues {
    GameShellValues shell;
    float wrongNames = 3;
    float typingSeconds = 6;
    float cluePool = 10;
};

GuessThePlanetValues LoadValues() {
    return LoadSceneValues<GuessThePlanetValues>("scenes/guess-the-planet.json",
                                                 [](FieldReader& in, GuessThePlanetValues& v) {
                                                     ReadGameShellValues(in, v.shell);
                                                     in.Number("wrongNames", v.wrongNames);
                                                     in.Number("typingSeconds", v.typingSeconds);
                                                     in.Number("cluePool", v.cluePool);
                                                 });
}

constexpr sl::Color kLabel{0.95f, 0.95f, 1, 1};
constexpr sl::Color kLabelText{0.1f, 0.12f, 0.3f, 1};

} // namespace

void BuildGuessThePlanetScene(sl::Scene& scene) {
    const GuessThePlanetValues values = LoadValues();
    sl::GameObject* managers = Child(scene, "GameController", nullptr);
    managers->SetTag("GameController");
    auto* game = managers->AddComponent<games::GTP_GameManager>();
    auto* score = managers->AddComponent<games::GTP_ScoreManager>();
    auto* ui = managers->AddComponent<games::GTP_UIManager>();
    game->holdsFrameRate = true;
    GameShellParts parts = BuildGameShell(scene, values.shell, *game, *score, *ui,
                                          [](games::QuizGameManager&, games::QuizUIManager& u, int d) {
                                              static_cast<games::GTP_UIManager&>(u).setDifficulty(d);
                                          });
    sl::GameObject* play = parts.play;

    PlanetFrame frame = BuildPlanetFrame(scene, play, {-300, 80}, 210);
    game->planetImage = frame.picture;
    game->unknownPlanetImage = frame.cover;
    game->iris = frame.iris;
    game->irisHud = frame.iris->gameObject();
    sl::GameObject* target = Rect(scene, "DropTarget", frame.root, {0, 0}, {330, 330});
    target->SetTag("planets");
    game->dropTarget = target;

    sl::GameObject* clueBox = Rect(scene, "Clues", play, {230, 90}, {600, 330});
    Picture(clueBox, {0.08f, 0.1f, 0.22f, 0.8f}, false);
    sl::Text* clues = Label(scene, "Text", clueBox, {0, 0}, {560, 310}, "", 23, sl::TextAnchor::UpperLeft);
    auto* typing = managers->AddComponent<games::GTP_DescriptionManager>();
    typing->descriptionText = clues;
    typing->duration = values.typingSeconds;
    typing->cluePool = static_cast<int>(values.cluePool);
    typing->audioSource = game->audioSource;
    typing->typingSound = games::GameClip(values.shell.typingSound);
    game->descriptionManager = typing;

    Label(scene, "Hint", play, {0, -120}, {900, 36}, "Drag the right name onto the planet", 24)->color = {0.75f, 0.8f,
                                                                                                          1, 1};
    game->extraOptionsCount = static_cast<int>(values.wrongNames);
    sl::GameObject* row = Rect(scene, "Labels", play, {0, -195}, {1080, 100});
    const int labels = game->extraOptionsCount + 1;
    const float step = labels > 1 ? std::min(260.f, 1040.f / static_cast<float>(labels)) : 0;
    for (int i = 0; i < labels; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(labels - 1) * 0.5f) * step;
        sl::GameObject* go = Rect(scene, "Option" + std::to_string(i), row, {x, 0}, {step - 24, 72});
        go->AddComponent<sl::Animator>();
        sl::GameObject* glow = Rect(scene, "Glow", go, {0, -42}, {step - 24, 8});
        auto* label = go->AddComponent<games::GTP_OptionScript>();
        label->glowImage = Picture(glow, {1, 1, 1, 1}, false);
        glow->SetActive(false);
        label->optionImage = Picture(go, kLabel, true);
        label->displayText = Label(scene, "Text", go, {0, 0}, {step - 34, 64}, "", 28);
        label->displayText->color = kLabelText;
        label->displayText->bold = true;
        label->gameManager = game;
        game->options.emplace_back(label);
    }
    auto* staticSound = Child(scene, "SFX - Static", parts.audio);
    staticSound->SetTag("SFX - Static");
    game->staticSource = staticSound->AddComponent<sl::AudioSource>();
    game->staticSource->clip = games::GameClip(values.shell.staticSound);
}

} // namespace starlume
