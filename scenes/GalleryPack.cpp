#include "scenes/GalleryPack.h"

#include <string>

#include "content/ObjectAssetGetter.h"
#include "content/PackNames.h"
#include "content/PackPresence.h"
#include "content/SceneAssetBundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftEdge.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "explorer/stars/Controller_Stars.h"
#include "scenes/BodyGallery.h"
#include "scenes/PackValues.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using namespace kit;

} // namespace

void TakeBodiesFromPack(sl::Scene& scene, const Gallery& gallery) {
    const PackValues values = LoadPackValues();
    const PackModuleValues* module = values.ModuleOpening(scene.name());
    if (!module) {
        sl::log::Warn("no content pack opens {} (assets/scenes/packs.json); it shows its own bodies", scene.name());
        return;
    }
    const std::string category = packs::HolderCategoryFor(module->key);
    // No scene-wide stand-in: a body the pack lacks keeps the model and clip the gallery built.
    sl::GameObject* content = Child(scene, "SceneAssetBundleManager", nullptr);
    content->AddComponent<SceneAssetBundleManager>();
    auto* presence = content->AddComponent<PackPresence>();
    presence->category = category;
    for (const auto& star : gallery.controller->stars) {
        sl::GameObject* body = star->gameObject();
        auto* getter = body->AddComponent<ObjectAssetGetter>();
        getter->category = category;
        getter->objectName = body->name();
        getter->modelContainer = body->transform();
        sl::GameObject* own = body->transform()->GetChild(0)->gameObject(); // the gallery's model
        getter->fallbackModel = own;
        if (auto* drawn = own->GetComponent<sl::MeshRenderer>(); drawn && drawn->sharedMaterial()) {
            // The pack's model drawn as the gallery's, a picture with its soft edge.
            const sl::Material& look = *drawn->sharedMaterial();
            getter->shader = look.shader;
            const auto picture = look.textures.find("_MainTex");
            getter->softEdges =
                picture != look.textures.end() && picture->second.texture.starts_with(sl::kSoftEdgePrefix);
        }
        getter->fallbackClip = star->audioClip_vo();
        presence->bodies.emplace_back(getter);
    }

    // Shown while the pack is missing; the pack installed or removed with the scene open, it
    // follows (PackPresence).
    const Style& style = TheStyle();
    sl::Text* note = Label(scene, "Pack Note", gallery.screen.topRow, {0, 0}, {900, 28},
                           values.DownloadNoteFor(*module), style.type.caption);
    note->color = style.palette.inkMuted;
    Pin(note->gameObject(), Edge::Top);
    presence->downloadNote = note->gameObject();
}

} // namespace starlume
