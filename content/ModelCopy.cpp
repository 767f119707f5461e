#include "content/ModelCopy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace starlume::packs {

sl::GameObject* CopyModel(const sl::GameObject& model, sl::Transform* parent) {
    sl::GameObject* copy = sl::GameObject::Create(model.name(), parent);
    sl::Transform* from = model.transform();
    sl::Transform* to = copy->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    if (const auto* mesh = model.GetComponent<sl::MeshRenderer>()) {
        auto* made = copy->AddComponent<sl::MeshRenderer>();
        made->mesh = mesh->mesh;
        made->castShadows = mesh->castShadows;
        made->sharedMaterials = mesh->sharedMaterials;
        made->SetEnabled(mesh->enabled());
    }
    for (sl::Transform* child : from->children()) CopyModel(*child->gameObject(), to);
    copy->SetActive(model.activeSelf());
    return copy;
}

} // namespace starlume::packs
