#include "content/ObjectAssetGetter.h"

#include "content/INonARObject.h"
#include "content/ModelCopy.h"
#include "content/SceneAssetBundleManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftEdge.h"

namespace starlume {
namespace {

std::string MainPicture(const sl::Material& material) {
    const auto found = material.textures.find("_MainTex");
    return found == material.textures.end() ? std::string() : found->second.texture;
}

} // namespace

void ObjectAssetGetter::Start() { Initialize(); }

void ObjectAssetGetter::Initialize() {
    initialized_ = true;
    if (!audioClip) {
        tookClip_ = true;
        SceneAssetBundleManager* scene = SceneAssetBundleManager::instance();
        sl::GameObject* found = scene ? scene->GetModel(category, objectName) : nullptr;
        if (scene) audioClip = scene->GetAudio(category, objectName);
        if (!audioClip) audioClip = fallbackClip;
        sl::Transform* container = modelContainer.get() ? modelContainer.get() : transform();
        if (found) {
            sl::GameObject* copy = packs::CopyModel(*found, container);
            copy->transform()->SetLocalPosition({0, 0, 0});
            copy->transform()->SetLocalEulerAngles({0, 0, 0});
            copy->transform()->SetLocalScale({1, 1, 1});
            copy->SetActive(true);
            model = copy;
            if (!shader.empty() || softEdges)
                for (sl::Renderer* drawn : copy->GetComponentsInChildren<sl::Renderer>(true))
                    for (auto& material : drawn->sharedMaterials) {
                        if (!material) continue;
                        const std::string picture = MainPicture(*material);
                        const std::string wanted = softEdges ? sl::SoftEdged(picture) : picture;
                        if ((shader.empty() || material->shader == shader) && wanted == picture) continue;
                        material = material->Clone(); // the holder's own model keeps its look
                        if (!shader.empty()) material->shader = shader;
                        if (wanted != picture) material->Texture("_MainTex").texture = wanted;
                    }
            if (sl::GameObject* own = fallbackModel.get())
                for (sl::Renderer* drawn : own->GetComponentsInChildren<sl::Renderer>(true))
                    if (drawn->enabled()) {
                        drawn->SetEnabled(false);
                        hidden_.emplace_back(drawn);
                    }
        }
    }
    for (const auto& component : gameObject()->components())
        if (auto* body = dynamic_cast<INonARObject*>(component.get())) body->SetAudioClipVo(audioClip);
}

void ObjectAssetGetter::Reload() {
    if (!initialized_ || !tookClip_) return;
    if (sl::GameObject* copy = model.get()) sl::Destroy(copy);
    model = {};
    for (const auto& drawn : hidden_)
        if (sl::Renderer* r = drawn.get()) r->SetEnabled(true);
    hidden_.clear();
    audioClip = nullptr;
    Initialize();
}

void ObjectAssetGetter::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, modelContainer, category, objectName, model, fallbackModel, shader, softEdges);
    in.Value("audioClip", audioClip ? audioClip->name : std::string());
    in.Value("fallbackClip", fallbackClip ? fallbackClip->name : std::string());
}

} // namespace starlume
