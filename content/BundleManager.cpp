#include "content/BundleManager.h"

#include "content/SceneNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"

namespace starlume {
namespace {
BundleManager*& Slot() { return sl::WorldLocal<BundleManager, BundleManager*>(); }
constexpr std::string_view kMenuScene = scene_names::kMainMenu;
} // namespace

BundleManager* BundleManager::instance() { return Slot(); }

void BundleManager::Awake() {
    if (Slot() && Slot() != this) {
        sl::Destroy(gameObject());
        return;
    }
    Slot() = this;
}

void BundleManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void BundleManager::Start() { StartRoutine("IEInitializeBundles", IEInitializeBundles()); }

sl::Routine BundleManager::IEInitializeBundles() {
    foundCount = 0;
    downloadPercentage = 1;
    StartRoutine("IEDelayedInit", IEDelayedInit());
    co_return;
}

void BundleManager::InitializeAssetsHolder() {
    keys.clear();
    parentCategories.clear();
}

sl::Routine BundleManager::IEDelayedInit() {
    co_await sl::NextFrame();
    InitializeAssetsHolder();
    sl::SceneManager& scenes = sl::World::Get().scenes();
    if (!scenes.IsLoaded(kMenuScene)) {
        auto op = scenes.LoadSceneAsync(kMenuScene, sl::LoadSceneMode::Additive);
        if (op) {
            op->allowSceneActivation = false;
            while (!op->isDone() && op->progress() < 0.9f) co_await sl::NextFrame();
            op->allowSceneActivation = true;
        }
    }
    if (sl::GameObject* loading = loadingObject.get()) loading->SetActive(false);
}

void BundleManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, loadingObject, loadingBar, loadingPercentText, isTestMode, foundCount, downloadPercentage,
              parentCategories, keys);
}

} // namespace starlume
