#include "content/SceneAssetBundleManager.h"

#include "content/AssetsHolder.h"
#include "content/BundleManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
SceneAssetBundleManager*& Slot() { return sl::WorldLocal<SceneAssetBundleManager, SceneAssetBundleManager*>(); }

AssetsHolder* HolderOf(const std::string& category) {
    BundleManager* bundles = BundleManager::instance();
    return bundles ? bundles->GetHolder(category) : nullptr;
}
} // namespace

SceneAssetBundleManager* SceneAssetBundleManager::instance() { return Slot(); }

void SceneAssetBundleManager::Awake() { Slot() = this; }

void SceneAssetBundleManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

sl::GameObject* SceneAssetBundleManager::GetModel(const std::string& category, const std::string& modelName) const {
    if (AssetsHolder* holder = HolderOf(category))
        if (sl::GameObject* model = holder->Model(modelName)) return model;
    return dummyModel.get();
}

sl::AudioClipPtr SceneAssetBundleManager::GetAudio(const std::string& category, const std::string& modelName) const {
    if (AssetsHolder* holder = HolderOf(category))
        if (sl::AudioClipPtr clip = holder->Clip(modelName)) return clip;
    return dummyAudio;
}

void SceneAssetBundleManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, dummyModel);
    in.Value("dummyAudio", dummyAudio ? dummyAudio->name : std::string());
}

} // namespace starlume
