#include "content/PackHolder.h"

#include "content/AssetsHolder.h"
#include "content/PackArchive.h"
#include "content/PackClip.h"
#include "content/PackResources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

namespace starlume::packs {
namespace {

sl::Vector3 V(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

void Place(sl::GameObject* go, const PackTransform& t) {
    go->transform()->SetLocalPosition(V(t.position));
    go->transform()->SetLocalEulerAngles(V(t.rotation));
    go->transform()->SetLocalScale(V(t.scale));
}

} // namespace

AssetsHolder* InstantiatePackHolder(sl::Scene& scene, std::shared_ptr<const PackArchive> archive) {
    const PackManifest& manifest = archive->manifest();
    PackResources::Shared().Add(manifest.category, archive);
    sl::GameObject* root = sl::GameObject::CreateIn(scene, "Objects " + manifest.category);
    root->SetActive(false); // the holder wakes once its lists are filled
    auto* holder = root->AddComponent<AssetsHolder>();
    holder->category = manifest.category;
    for (const PackModel& model : manifest.models) {
        // The model's own transform sits on its "Body", so a copy placed at rest keeps it.
        sl::GameObject* go = sl::GameObject::Create(model.name, root->transform());
        sl::GameObject* body = sl::GameObject::Create("Body", go->transform());
        Place(body, model.transform);
        int part = 0;
        for (const PackMesh& mesh : model.meshes) {
            sl::GameObject* piece = sl::GameObject::Create("Mesh" + std::to_string(part++), body->transform());
            Place(piece, mesh.transform);
            auto* renderer = piece->AddComponent<sl::MeshRenderer>();
            renderer->mesh = IsBuiltInMesh(mesh.mesh) ? mesh.mesh : PackResourceName(manifest.category, mesh.mesh);
            auto material = sl::Material::Create(manifest.category + "/" + model.name);
            material->SetColor({mesh.color[0], mesh.color[1], mesh.color[2], mesh.color[3]});
            if (!mesh.texture.empty())
                material->Texture("_MainTex").texture = PackResourceName(manifest.category, mesh.texture);
            renderer->SetSharedMaterial(std::move(material));
        }
        holder->modelObjects.emplace_back(go);
    }
    for (const PackClipEntry& entry : manifest.clips) {
        auto bytes = archive->Read(entry.file);
        sl::AudioClipPtr clip =
            bytes ? ClipFromBytes(entry.name, std::make_shared<const std::string>(std::move(*bytes))) : nullptr;
        if (!clip) {
            sl::log::Warn("pack {}: the clip {} is not a readable sound", manifest.category, entry.file);
            continue;
        }
        holder->audioObjects.push_back(std::move(clip));
    }
    root->SetActive(true);
    return holder;
}

} // namespace starlume::packs
