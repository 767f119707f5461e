// The menu scene, which stays loaded for the whole run: the sound channels, the scene-state
// holder, the tracking kit's AR camera and one card object per printed card.
#include "ar/BaseMarkerScript.h"
#include "ar/GlobalARManager.h"
#include "ar/ModifiedTrackableEventHandler.h"
#include "catalogue/CardList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/TrackingKit.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SharedContent.h"
#include "shell/audio/EffectTones.h"
#include "shell/audio/UiAudioManager.h"
#include "shell/audio/UniversalBGM.h"

namespace starlume {
namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void BuildSound(sl::Scene& scene) {
    sl::GameObject* audio = sl::GameObject::CreateIn(scene, "Audio");
    auto* bgm = audio->AddComponent<UniversalBGM>();
    auto channel = [&](const char* name, bool loop) {
        sl::GameObject* go = sl::GameObject::CreateIn(scene, name, audio->transform());
        auto* src = go->AddComponent<sl::AudioSource>();
        src->loop = loop;
        return src;
    };
    bgm->audioSourceBGM = channel("BGM", true);
    bgm->audioSourceVO = channel("VO", false);
    bgm->audioSourceAmbient = channel("Ambient", true);

    sl::GameObject* effects = sl::GameObject::CreateIn(scene, "UiAudio");
    auto* ui = effects->AddComponent<UiAudioManager>();
    ui->audioSource = effects->AddComponent<sl::AudioSource>();
    ui->audioClips = MakeEffectTones();
}

void BuildCard(sl::Scene& scene, sl::Transform* parent, const CardEntry& entry) {
    sl::GameObject* card = sl::GameObject::CreateIn(scene, entry.name, parent);
    card->SetTag(entry.kind);
    card->AddComponent<tracking::ImageTargetBehaviour>()->targetName = entry.name;
    auto* handler = card->AddComponent<ModifiedTrackableEventHandler>();
    auto* marker = card->AddComponent<BaseMarkerScript>();

    sl::GameObject* model = sl::GameObject::CreateIn(scene, "Model", card->transform());
    auto* mesh = model->AddComponent<sl::MeshRenderer>();
    mesh->SetSharedMaterial(sl::Material::Create(entry.name));
    mesh->SetEnabled(false); // the card is not seen yet
    model->AddComponent<sl::SphereCollider>()->SetEnabled(false);
    model->transform()->SetLocalPosition({0, 0.5f, 0});

    sl::GameObject* shadow = sl::GameObject::CreateIn(scene, "Shadow", card->transform());
    auto* shadowMesh = shadow->AddComponent<sl::MeshRenderer>();
    shadowMesh->mesh = "quad";
    shadowMesh->SetEnabled(false);

    sl::GameObject* canvas = sl::GameObject::CreateIn(scene, "Canvas", card->transform(), true);
    auto* c = canvas->AddComponent<sl::Canvas>();
    c->renderMode = sl::RenderMode::WorldSpace;
    canvas->rectTransform()->SetSizeDelta({300, 120});
    canvas->transform()->SetLocalScale({0.004f, 0.004f, 0.004f});
    canvas->transform()->SetLocalPosition({0, 1.2f, 0});
    sl::GameObject* title = sl::GameObject::CreateIn(scene, "Name", canvas->transform(), true);
    auto* text = title->AddComponent<sl::Text>();
    text->text = Upper(entry.name);
    text->alignment = sl::TextAnchor::MiddleCenter;
    canvas->SetActive(false);

    sl::GameObject* label = sl::GameObject::CreateIn(scene, "Label", card->transform(), true);
    label->AddComponent<sl::Text>()->text = entry.name;
    label->SetActive(false);

    handler->hiddenUIs = {label};
    marker->model = model;
    marker->shadowPivot = shadow;
    marker->mainCanvas = canvas;
}

} // namespace

void BuildMainMenuScene(sl::Scene& scene) {
    sl::GameObject::CreateIn(scene, "GlobalARManager")->AddComponent<GlobalARManager>();

    sl::GameObject* arCamera = sl::GameObject::CreateIn(scene, "ARCamera");
    arCamera->SetTag("MainCamera");
    arCamera->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    tracking::TrackingKit::Instance().arCamera = arCamera;

    BuildSound(scene);

    sl::GameObject* cards = sl::GameObject::CreateIn(scene, "Cards");
    auto list = LoadCardList(sl::Folders::AssetsFolder());
    for (auto& p : list.problems) sl::log::Warn("card list: {}", Describe(p));
    for (auto& p : CheckCardRecords(SharedContent(), list.cards)) sl::log::Warn("card list: {}", Describe(p));
    for (const CardEntry& entry : list.cards) BuildCard(scene, cards->transform(), entry);
}

} // namespace starlume
