#include "ar/PlanetsARManager.h"

#include "engine/core/GameObject.h"
#include "engine/inspect/Inspector.h"

namespace starlume {
namespace {
sl::Ref<PlanetsARManager> g_instance;
}

PlanetsARManager* PlanetsARManager::Instance() { return g_instance.get(); }

void PlanetsARManager::Awake() { g_instance = sl::Ref<PlanetsARManager>(this); }

void PlanetsARManager::OnDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void PlanetsARManager::Inspect(sl::Inspector& in) {
    SL_FIELDS(in, arCameraChildLeft, isInfoOn, isMode2On, isSunDetected, globalSpeed);
}

} // namespace starlume
