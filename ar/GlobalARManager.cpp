#include "ar/GlobalARManager.h"

#include "engine/inspect/Inspector.h"

namespace starlume {
namespace {
sl::Ref<GlobalARManager> g_instance;
}

GlobalARManager* GlobalARManager::instance() { return g_instance.get(); }

GlobalARManager::SceneState GlobalARManager::CurrentState() {
    GlobalARManager* m = instance();
    return m ? m->currentSceneState : SceneState::AR;
}

void GlobalARManager::Awake() { g_instance = sl::Ref<GlobalARManager>(this); }

void GlobalARManager::OnDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void GlobalARManager::Inspect(sl::Inspector& in) { SL_FIELDS(in, currentSceneState, isSceneLoading); }

} // namespace starlume
