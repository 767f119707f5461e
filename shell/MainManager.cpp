#include "shell/MainManager.h"

#include "ar/GlobalARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
MainManager*& Slot() { return sl::WorldLocal<MainManager, MainManager*>(); }
} // namespace

MainManager* MainManager::instance() { return Slot(); }

void MainManager::Awake() { Slot() = this; }

void MainManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void MainManager::Start() {
    if (GlobalARManager* monitor = GlobalARManager::instance()) monitor->lookAtTargetCamera = arCamera;
}

void MainManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, arCamera);
}

} // namespace starlume
