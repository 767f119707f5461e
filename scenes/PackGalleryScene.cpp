// The scene of the probes' content pack ("Scene_Expansion1"): a row of the pack's bodies, each
// taking its model and narration from the pack through its ObjectAssetGetter, with its name and a
// listen button; while the pack is not there, each body shows the scene's fallback model and a
// line says to download the pack (followed at once should the pack come or go: PackPresence.h). Which pack and bodies
// it shows comes from assets/scenes/packs.json. (The comets and galaxies packs serve body explorers: GalleryPack.h.)
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/UniversalBGM.h"
#include "content/ObjectAssetGetter.h"
#include "content/PackNames.h"
#include "content/PackPresence.h"
#include "content/SceneAssetBundleManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "modules/PackBody.h"
#include "modules/PackRow.h"
#include "scenes/PackValues.h"
#include "scenes/ProbeModel.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Icons.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"

namespace starlume {

using namespace kit;

namespace {

// A probe's parts fill the unit sphere; the packs' probes are nearly twice that.
constexpr float kProbeScale = 1.8f;
// The farthest a probe's parts reach from its middle, at a model scale of 1, before it is drawn
// smaller.
constexpr float kProbeReach = 0.55f;

} // namespace

void BuildPackGalleryScene(sl::Scene& scene) {
    const Style& style = TheStyle();
    const PackValues values = LoadPackValues();
    const PackModuleValues* module = values.ModuleOpening(scene.name());
    const std::string category = module ? packs::HolderCategoryFor(module->key) : std::string();

    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    auto* camera = cam->AddComponent<sl::Camera>();
    camera->clearFlags = sl::CameraClearFlags::SolidColor;
    const std::size_t count = module ? module->bodies.size() : 0;
    cam->transform()->SetLocalPosition({0, 0, -10});
    sl::GameObject* light = Child(scene, "Directional Light", nullptr);
    light->AddComponent<sl::Light>()->type = sl::LightType::Directional;
    light->transform()->SetLocalEulerAngles({30, -40, 0});

    // The stand-in model of a body whose pack is missing.
    auto* content = Child(scene, "SceneAssetBundleManager", nullptr)->AddComponent<SceneAssetBundleManager>();
    sl::GameObject* fallback = Child(scene, "FallbackModel", content->gameObject());
    auto* mesh = fallback->AddComponent<sl::MeshRenderer>();
    mesh->mesh = "sphere";
    auto material = sl::Material::Create("pack fallback");
    material->SetColor(
        {values.fallbackColor[0], values.fallbackColor[1], values.fallbackColor[2], values.fallbackColor[3]});
    mesh->SetSharedMaterial(std::move(material));
    fallback->SetActive(false);
    // Probes stand in as their own parts, each under its body; the rest as the one sphere.
    const bool probes = module && module->fallback == "probe";
    if (!probes) content->dummyModel = fallback;
    const ProbeLooks probeLooks = probes ? LoadProbeLooks() : ProbeLooks{};

    sl::GameObject* canvas = RootCanvas(scene, "Canvas", 5);
    sl::Text* title = Words(Rect(scene, "Title", canvas), module ? module->title : scene.name(), style.type.title);
    title->bold = true;
    Span(title->gameObject(), Edge::Top, style.space.l, 48, -(12 + 44 + style.space.m));
    // The download line shows while the pack is missing, and follows it while the scene is open.
    auto* presence = content->gameObject()->AddComponent<PackPresence>();
    presence->category = category;
    sl::Text* note =
        Words(Rect(scene, "PackNote", canvas), module ? values.DownloadNoteFor(*module) : "", style.type.body);
    note->color = style.palette.inkMuted;
    Span(note->gameObject(), Edge::Top, style.space.l, 30, -(12 + 44 + style.space.m + 52));
    presence->downloadNote = note->gameObject();

    sl::GameObject* row = Child(scene, "Bodies", nullptr);
    auto* layout = row->AddComponent<PackRow>();
    layout->viewCamera = camera;
    layout->depth = values.depth;
    sl::GameObject* captions = Rect(scene, "Captions", canvas);
    Span(captions, Edge::Bottom, style.space.l, 110, 76); // above the shell's notices
    for (std::size_t i = 0; module && i < count; ++i) {
        const std::string& name = module->bodies[i];
        sl::GameObject* body = Child(scene, name, row);
        layout->bodies.emplace_back(body->transform());
        auto* getter = body->AddComponent<ObjectAssetGetter>();
        getter->category = category;
        getter->objectName = name;
        getter->modelContainer = body->transform();
        presence->bodies.emplace_back(getter);
        if (probes) {
            sl::GameObject* own = Child(scene, "Fallback", body);
            // A probe with long booms or panels is drawn smaller, so that it keeps to its place in
            // the row.
            const ProbeBox box = ProbeFrontBox(probeLooks.ShapeOf(name));
            const float reach = box.half.x + std::abs(box.centreX);
            const float size = kProbeScale * std::min(1.f, kProbeReach / std::max(reach, 1e-3f));
            own->transform()->SetLocalScale({size, size, size});
            own->transform()->SetLocalEulerAngles({-20, 0, 0}); // seen a little from above
            BuildProbeModel(scene, own, name, probeLooks, true);
            getter->fallbackModel = own;
        }
        auto* speaker = body->AddComponent<PackBody>();
        speaker->voice = body->AddComponent<sl::AudioSource>();
        speaker->turnSpeed = module->turn;

        // The caption under the body: its name and a listen button.
        const float share = 1.f / static_cast<float>(count);
        sl::GameObject* cell = Rect(scene, name, captions);
        cell->rectTransform()->SetAnchors({share * static_cast<float>(i), 0}, {share * static_cast<float>(i + 1), 1});
        cell->rectTransform()->SetSizeDelta({0, 0});
        sl::Text* label = Words(Rect(scene, "Name", cell), name, style.type.body);
        Span(label->gameObject(), Edge::Top, style.space.s, 30);
        sl::Button* listen = IconLabelButton(scene, "ListenButton", cell, {0, 0}, {150, 44}, icons::kListen, "Listen",
                                             style.palette.surfaceRaised);
        Pin(listen->gameObject(), Edge::Bottom, {0, style.space.s});
        OnClick(listen, speaker, &PackBody::OnClickListen);
    }
}

} // namespace starlume
