// "MatchOrder": the shared game shell, four planet slots (picture under its cover, glow, name and
// number panel) and six number tiles, with the shared looks of the texture manager. The rounds,
// the decoys and the sounds come from the scene's values, assets/scenes/match-order.json.
#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/hub/GameSounds.h"
#include "games/match_order/MO_GameManager.h"
#include "games/match_order/MO_PlanetScript.h"
#include "games/match_order/MO_Shell.h"
#include "games/match_order/MO_TextureManager.h"
#include "games/match_order/MO_optionScript.h"
#include "scenes/GamePanels.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace {

using namespace kit;

struct MatchOrderValues {
    GameShellValues shell;
    float decoys = 2;
};

MatchOrderValues LoadValues() {
    return LoadSceneValues<MatchOrderValues>("scenes/match-order.json", [](FieldReader& in, MatchOrderValues& v) {
        ReadGameShellValues(in, v.shell);
        in.Number("decoys", v.decoys);
    });
}

games::MO_PlanetScript* BuildSlot(sl::Scene& scene, sl::GameObject* row, int i, const games::MO_TextureManager& looks) {
    sl::GameObject* go =
        Rect(scene, "Planet" + std::to_string(i), row, {-390.f + 260.f * static_cast<float>(i), 0}, {240, 296});
    go->SetTag("planets");
    Picture(go, {0.08f, 0.1f, 0.22f, 0.6f}, true);
    auto* slot = go->AddComponent<games::MO_PlanetScript>();
    sl::GameObject* glow = Rect(scene, "Glow", go, {0, 48}, {200, 200});
    slot->planetGlowImage = Picture(glow, sl::Color::White(), false);
    glow->SetActive(false);
    sl::GameObject* picture = Rect(scene, "Picture", go, {0, 48}, {160, 160});
    slot->planetImage = Picture(picture, sl::Color::White(), false);
    slot->planetImage->preserveAspect = true;
    sl::GameObject* cover = Rect(scene, "Cover", go, {0, 48}, {190, 190});
    slot->planetCoverImage = Picture(cover, looks.coverDefault, false);
    slot->planetCoverImage->sprite = "builtin:glow";
    sl::GameObject* nameBG = Rect(scene, "NameBG", go, {0, -60}, {220, 46});
    slot->nameBGImage = Picture(nameBG, looks.nameBGDefault, false);
    slot->planetNameText = Label(scene, "Name", nameBG, {0, 0}, {210, 44}, "", 26);
    slot->planetNameText->bold = true;
    sl::GameObject* number = Rect(scene, "NumberPanel", go, {0, -112}, {90, 62});
    number->AddComponent<sl::Animator>();
    slot->numberPanelImage = Picture(number, looks.numberDefaultSprite, false);
    slot->answerText = Label(scene, "Answer", number, {0, 0}, {90, 62}, "", 38);
    slot->answerText->bold = true;
    sl::GameObject* burst = Child(scene, "BurstImpulse", go);
    slot->burstImpulse = burst->AddComponent<sl::ParticleSystem>();
    slot->burstImpulse->playOnAwake = false;
    return slot;
}

games::MO_optionScript* BuildTile(sl::Scene& scene, sl::GameObject* row, int i, const games::MO_TextureManager& looks) {
    sl::GameObject* go =
        Rect(scene, "Option" + std::to_string(i), row, {-425.f + 170.f * static_cast<float>(i), 0}, {130, 86});
    go->AddComponent<sl::Animator>();
    auto* tile = go->AddComponent<games::MO_optionScript>();
    tile->panelImage = Picture(go, looks.panelDefaultSprite, true);
    tile->numberText = Label(scene, "Number", go, {0, 0}, {130, 86}, "", 46);
    tile->numberText->bold = true;
    tile->numberText->color = {0.1f, 0.12f, 0.3f, 1};
    sl::GameObject* particles = Child(scene, "Impulse", go);
    tile->impulse = particles->AddComponent<sl::ParticleSystem>();
    tile->impulse->playOnAwake = false;
    particles->SetActive(false);
    return tile;
}

} // namespace

void BuildMatchOrderScene(sl::Scene& scene) {
    const MatchOrderValues values = LoadValues();
    sl::GameObject* managers = Child(scene, "GameController", nullptr);
    managers->SetTag("GameController");
    auto* game = managers->AddComponent<games::MO_GameManager>();
    auto* score = managers->AddComponent<games::MO_ScoreManager>();
    auto* ui = managers->AddComponent<games::MO_UIManager>();
    auto* looks = managers->AddComponent<games::MO_TextureManager>();
    game->textureManager = looks;
    game->extraOptions = static_cast<int>(values.decoys);
    GameShellParts parts =
        BuildGameShell(scene, values.shell, *game, *score, *ui,
                       [](games::QuizGameManager& g, games::QuizUIManager&, int d) { g.StartGame(d); });
    sl::GameObject* play = parts.play;

    sl::GameObject* slots = Rect(scene, "Planets", play, {0, 100}, {1080, 300});
    for (int i = 0; i < 4; ++i) game->planetObjs.emplace_back(BuildSlot(scene, slots, i, *looks));
    Label(scene, "Hint", play, {0, -100}, {1000, 36}, "Give each planet its number from the Sun", 24)->color = {
        0.75f, 0.8f, 1, 1};
    sl::GameObject* tiles = Rect(scene, "Numbers", play, {0, -185}, {1080, 100});
    for (int i = 0; i < 6; ++i) game->optionsObjs.emplace_back(BuildTile(scene, tiles, i, *looks));

    auto* glass = Child(scene, "Glass", parts.audio)->AddComponent<sl::AudioSource>();
    glass->clip = games::GameClip(values.shell.glassSound);
    game->glassSFX = glass;
    auto* staticSound = Child(scene, "SFX - Static", parts.audio);
    staticSound->SetTag("SFX - Static");
    game->staticSource = staticSound->AddComponent<sl::AudioSource>();
    game->staticSource->clip = games::GameClip(values.shell.staticSound);
}

} // namespace starlume
