// "GameSelect", the game hub: its camera and backdrop, a card per game (picture, name and what
// it asks), the splash (the video surface and the splash card with its title and planets) and
// its skip button. The texts and pictures come from the scene's values,
// assets/scenes/game-select.json.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "games/hub/GameSelectManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace {

using namespace kit;

struct GameCard {
    std::string scene, name, blurb, picture;
};

struct GameSelectValues {
    std::string title, splashTitle, splashSubtitle;
    std::vector<GameCard> games;
    std::vector<std::string> splashPictures;
    float splashSeconds = 2.5f;
};

GameSelectValues LoadValues() {
    return LoadSceneValues<GameSelectValues>("scenes/game-select.json", [](FieldReader& in, GameSelectValues& v) {
        in.Text("title", v.title);
        in.ObjectList("games", v.games, [](FieldReader& game, GameCard& card) {
            game.Text("scene", card.scene);
            game.Text("name", card.name);
            game.Text("blurb", card.blurb);
            game.Text("picture", card.picture);
        });
        in.Object("splash", [&](FieldReader& splash) {
            splash.Text("title", v.splashTitle);
            splash.Text("subtitle", v.splashSubtitle);
            splash.TextList("pictures", v.splashPictures);
            splash.Number("seconds", v.splashSeconds);
        });
    });
}

constexpr sl::Color kBackdrop{0.03f, 0.04f, 0.1f, 1};
constexpr sl::Color kCard{0.09f, 0.12f, 0.28f, 1};
constexpr sl::Color kCardFrame{0.48f, 0.67f, 1.f, 1.f};

void BuildSplash(sl::Scene& scene, sl::GameObject* canvas, games::gameSelect_GameManager& hub,
                 const GameSelectValues& values) {
    sl::GameObject* video = Rect(scene, "VideoOutput", canvas, {0, 0}, {2400, 1400});
    hub.vidOutput = Picture(video, sl::Color::Black(), true);
    hub.videoPlayer = video->AddComponent<sl::VideoPlayer>();
    video->SetActive(false);

    sl::GameObject* card = Rect(scene, "SplashCard", canvas, {0, 0}, {2400, 1400});
    Picture(card, kBackdrop, true);
    hub.splashCard = card->AddComponent<sl::CanvasGroup>();
    sl::GameObject* title = Rect(scene, "Title", card, {0, 90}, {900, 120});
    Words(title, values.splashTitle, 84)->bold = true;
    hub.splashTitle = title;
    Label(scene, "Subtitle", card, {0, 10}, {900, 50}, values.splashSubtitle, 30)->color = {0.75f, 0.8f, 1, 1};
    const int n = static_cast<int>(values.splashPictures.size());
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 120.f;
        sl::GameObject* planet = Rect(scene, "Planet" + std::to_string(i), card, {x, -120}, {100, 100});
        Picture(planet, sl::Color::White(), false)->sprite = values.splashPictures[static_cast<std::size_t>(i)];
    }
    card->SetActive(false);

    sl::Button* skip = PushButton(scene, "SkipButton", canvas, {430, -300}, {200, 64}, "Skip", kCardFrame);
    OnClick(skip, &hub, &games::gameSelect_GameManager::Skip_SplashScreen);
    hub.skip_button = skip->gameObject();
}

} // namespace

void BuildGameSelectScene(sl::Scene& scene) {
    const GameSelectValues values = LoadValues();
    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<sl::Camera>();
    camera->clearFlags = sl::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackdrop;
    cam->transform()->SetLocalPosition({0, 0, -10});

    auto* hub = Child(scene, "GameSelect", nullptr)->AddComponent<games::gameSelect_GameManager>();
    hub->splashWaitTime = values.splashSeconds;
    sl::GameObject* canvas = RootCanvas(scene, "Canvas", 0);
    Picture(Rect(scene, "Backdrop", canvas, {0, 0}, {2400, 1400}), kBackdrop, false);
    Label(scene, "Title", canvas, {0, 215}, {900, 70}, values.title, 48)->bold = true;

    const int n = static_cast<int>(values.games.size());
    for (int i = 0; i < n; ++i) {
        const GameCard& game = values.games[static_cast<std::size_t>(i)];
        const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 350.f;
        sl::GameObject* go = Rect(scene, game.scene, canvas, {x, -40}, {320, 380});
        auto* face = Picture(go, kCard, true);
        auto* button = go->AddComponent<sl::Button>();
        button->targetGraphic = face;
        Picture(Rect(scene, "Frame", go, {0, 178}, {320, 8}), kCardFrame, false);
        Picture(Rect(scene, "Picture", go, {0, 70}, {180, 180}), sl::Color::White(), false)->sprite = game.picture;
        Label(scene, "Name", go, {0, -55}, {310, 50}, game.name, 28)->bold = true;
        Label(scene, "Blurb", go, {0, -120}, {280, 80}, game.blurb, 22)->color = {0.75f, 0.8f, 1, 1};
        OnClick(button, hub, [scene = game.scene](games::gameSelect_GameManager& h) { h.loadScene(scene); });
    }
    BuildSplash(scene, canvas, *hub, values);
}

} // namespace starlume
