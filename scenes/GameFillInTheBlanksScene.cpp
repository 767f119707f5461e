// "FillInTheBlanks": the shared game shell, the planet picture with its iris ring and hard-mode
// cover, the typed description, the letter display, the row the blanks are laid in and the area
// the letter tiles lie in. The rounds, tile places, descriptions and sounds come from the scene's
// values, assets/scenes/fill-in-the-blanks.json.
#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "games/fill_in_the_blanks/FTB_DescriptionManager.h"
#include "games/fill_in_the_blanks/FTB_GameManager.h"
#include "games/fill_in_the_blanks/FTB_LetterHolderScript.h"
#include "games/fill_in_the_blanks/FTB_Shell.h"
#include "games/hub/GameSounds.h"
#include "games/hub/IrisRotator.h"
#include "scenes/GamePanels.h"
#include "scenes/GamePictures.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace {

using namespace kit;

struct FillInTheBlanksValues {
    GameShellValues shell;
    std::vector<std::string> descriptions;
    std::vector<sl::Vector2> tilePlaces;
    float typingInterval = 0.03f;
    float blankGap = 12;
    float tileCount = 10;
};

FillInTheBlanksValues LoadValues() {
    return LoadSceneValues<FillInTheBlanksValues>(
        "scenes/fill-in-the-blanks.json", [](FieldReader& in, FillInTheBlanksValues& v) {
            ReadGameShellValues(in, v.shell);
            in.TextList("descriptions", v.descriptions);
            in.ObjectList("tilePlaces", v.tilePlaces, [](FieldReader& place, sl::Vector2& at) {
                place.Number("x", at.x);
                place.Number("y", at.y);
            });
            in.Number("typingInterval", v.typingInterval);
            in.Number("blankGap", v.blankGap);
            in.Number("tileCount", v.tileCount);
        });
}

} // namespace

void BuildFillInTheBlanksScene(sl::Scene& scene) {
    const FillInTheBlanksValues values = LoadValues();
    sl::GameObject* managers = Child(scene, "GameController", nullptr);
    managers->SetTag("GameController");
    auto* game = managers->AddComponent<games::FTB_GameManager>();
    auto* score = managers->AddComponent<games::FTB_ScoreManager>();
    auto* ui = managers->AddComponent<games::FTB_UIManager>();
    game->holdsFrameRate = true;
    game->clockRunsWhileChoosing = true;
    GameShellParts parts =
        BuildGameShell(scene, values.shell, *game, *score, *ui,
                       [](games::QuizGameManager& g, games::QuizUIManager&, int d) { g.StartGame(d); });
    OnClick(parts.skipButton, game, [](games::FTB_GameManager& g) { g.NextRound(true); });
    sl::GameObject* play = parts.play;

    // Taps on the empty play area let go of the selected blank.
    sl::GameObject* resetter = Rect(scene, "FTB_Resetter", play, {0, 0}, {1080, 600});
    resetter->SetTag("FTB_Resetter");
    Picture(resetter, {0, 0, 0, 0}, true);
    OnClick(resetter->AddComponent<sl::Button>(), game, &games::FTB_GameManager::ResetActiveBlankPanel);

    PlanetFrame frame = BuildPlanetFrame(scene, play, {-330, 120}, 180);
    game->planetImg = frame.picture;
    game->planetCoverImg = frame.cover;
    game->iris = frame.iris;

    sl::GameObject* descriptionBox = Rect(scene, "Description", play, {200, 165}, {640, 170});
    Picture(descriptionBox, {0.08f, 0.1f, 0.22f, 0.8f}, false);
    sl::Text* description = Label(scene, "Text", descriptionBox, {0, 0}, {610, 154}, "", 23, sl::TextAnchor::UpperLeft);
    auto* typing = managers->AddComponent<games::FTB_DescriptionManager>();
    typing->descriptionText = description;
    typing->descriptions = values.descriptions;
    typing->interval_speed = values.typingInterval;
    typing->audioSource = game->audioSource;
    typing->typingSound = games::GameClip(values.shell.typingSound);
    game->descriptionManager = typing;

    Label(scene, "Hint", play, {200, 50}, {640, 36}, "Fill in the planet's name: tap a blank, then a letter", 22)
        ->color = {0.75f, 0.8f, 1, 1};

    sl::GameObject* holderObject = Rect(scene, "LetterHolder", play, {480, -30}, {90, 90});
    Picture(holderObject, {0.98f, 0.78f, 0.2f, 0.2f}, false);
    holderObject->AddComponent<sl::Animator>();
    auto* holder = holderObject->AddComponent<games::FTB_LetterHolderScript>();
    holder->text = Label(scene, "Text", holderObject, {0, 0}, {90, 90}, "", 60);
    holder->text->bold = true;
    holder->gameManager = game;
    game->letterHolder = holder;

    game->blankRow = Rect(scene, "Blanks", play, {110, -30}, {620, 100});
    game->tileArea = Rect(scene, "Tiles", play, {0, -165}, {1080, 150});
    game->letterTransPositions = values.tilePlaces;
    game->finalOptionCount = static_cast<int>(values.tileCount);
    game->tobeAdd = values.blankGap;
    game->blankSound = games::GameClip(values.shell.selectSound);
    auto* staticSound = Child(scene, "SFX - Static", parts.audio);
    staticSound->SetTag("SFX - Static");
    game->staticSource = staticSound->AddComponent<sl::AudioSource>();
    game->staticSource->clip = games::GameClip(values.shell.staticSound);
}

} // namespace starlume
