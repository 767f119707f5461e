#include "ar/cutaway/CutawayLayers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace starlume::cutaway {
namespace {

sl::GameObject* Plane(sl::Scene& scene, sl::Transform* parent, const std::string& name) {
    sl::GameObject* plane = sl::GameObject::CreateIn(scene, name, parent);
    // The plane's up axis is its normal: it faces the viewer in front of the model (-z).
    plane->transform()->SetLocalEulerAngles({-90, 0, 0});
    return plane;
}

} // namespace

Layers BuildLayers(sl::Scene& scene, sl::Transform* parent, const std::vector<LayerSpec>& specs) {
    Layers built;
    const std::string owner = parent ? parent->gameObject()->name() : std::string();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const LayerSpec& spec = specs[i];
        const std::string n = std::to_string(i);
        sl::GameObject* layer = sl::GameObject::CreateIn(scene, "Layer " + n, parent);
        const float size = spec.radius * 2;
        layer->transform()->SetLocalScale({size, size, size});
        auto* renderer = layer->AddComponent<sl::MeshRenderer>();
        auto material = sl::Material::Create("layer " + n, "Standard");
        material->SetColor("_Color", spec.color);
        material->SetColor("_CrossColor", spec.color);
        renderer->SetSharedMaterial(material);
        auto* section = layer->AddComponent<sl::CrossSection>();
        section->layers.emplace_back(layer);
        built.layerObjects.emplace_back(section);
        built.outerPlane.emplace_back(Plane(scene, parent, "Outer Plane " + n)->transform());
        built.innerPlane.emplace_back(Plane(scene, parent, "Inner Plane " + n)->transform());
        if (spec.picture.empty()) {
            built.interiorTextures.emplace_back();
            continue;
        }
        sl::GameObject* picture = sl::GameObject::CreateIn(scene, "Interior " + n, parent);
        auto* quad = picture->AddComponent<sl::MeshRenderer>();
        quad->mesh = "quad";
        auto face = sl::Material::Create("interior " + n, "Unlit/Transparent");
        face->Texture("_MainTex").texture = spec.picture;
        quad->SetSharedMaterial(face);
        picture->transform()->SetLocalScale({size, size, size});
        built.interiorTextures.emplace_back(picture);
    }
    sl::GameObject* collider = sl::GameObject::CreateIn(scene, kColliderPrefix + owner, parent);
    auto* sphere = collider->AddComponent<sl::SphereCollider>();
    sphere->radius = specs.empty() ? 0.5f : specs.front().radius;
    built.collider = sl::Ref<sl::GameObject>(collider);
    for (const auto& section : built.layerObjects)
        if (section) section->plane = sl::Ref<sl::GameObject>(built.outerPlane.front()->gameObject());
    // A model without any picture has no picture slots at all: its layers then open at the
    // cutaway's pace instead of all at once.
    bool anyPicture = false;
    for (const auto& picture : built.interiorTextures) anyPicture |= static_cast<bool>(picture);
    if (!anyPicture) built.interiorTextures.clear();
    StaggerLayerObjects(built.layerObjects);
    return built;
}

void StaggerLayerObjects(const std::vector<sl::Ref<sl::CrossSection>>& layerObjects) {
    const int count = static_cast<int>(layerObjects.size());
    for (int i = 1; i <= count - 2; ++i)
        if (sl::CrossSection* layer = layerObjects[static_cast<std::size_t>(i)].get())
            layer->transform()->SetLocalPosition({0, 0, static_cast<float>(i - 1) * -kLayerStep});
}

void AssignCuttingPlanes(const Layers& layers, int planeIndex, int layerCount) {
    const auto at = [](const auto& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
    };
    sl::CrossSection* own = at(layers.layerObjects, planeIndex);
    sl::Transform* outer = at(layers.outerPlane, planeIndex);
    sl::Transform* inner = at(layers.innerPlane, planeIndex);
    if (own && outer) own->plane = sl::Ref<sl::GameObject>(outer->gameObject());
    for (int later = planeIndex + 1; later < layerCount; ++later)
        if (sl::CrossSection* layer = at(layers.layerObjects, later); layer && inner)
            layer->plane = sl::Ref<sl::GameObject>(inner->gameObject());
}

float PictureGrowthShare(int planeIndex, float scaleDistance, float halfPoint, float restDepth) {
    if (planeIndex == 0 || restDepth == 0) return 1;
    return std::min(1.f, std::fabs((scaleDistance + halfPoint + kLayerStep) / restDepth));
}

} // namespace starlume::cutaway
