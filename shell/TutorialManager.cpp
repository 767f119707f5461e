#include "shell/TutorialManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
TutorialManager*& Slot() { return sl::WorldLocal<TutorialManager, TutorialManager*>(); }
} // namespace

TutorialManager* TutorialManager::instance() { return Slot(); }

void TutorialManager::Awake() { Slot() = this; }

void TutorialManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void TutorialManager::Toggle() {
    isOn = !isOn;
    MyToggleDelegate.Raise();
}

void TutorialManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isOn);
}

void TutorialObject::Start() {
    TutorialManager* manager = TutorialManager::instance();
    if (!manager) return;
    sl::Ref<TutorialObject> self = this;
    toggles_ = manager->MyToggleDelegate.Connect([self] {
        if (TutorialObject* o = self.get()) o->ToggleFunction();
    });
    if (!isActiveOnStart) gameObject()->SetActive(manager->isOn);
}

void TutorialObject::OnDestroy() { toggles_.Disconnect(); }

void TutorialObject::ToggleFunction() {
    isActive = !isActive;
    gameObject()->SetActive(isActive);
}

void TutorialObject::ToggleTutorialManager() {
    if (TutorialManager* manager = TutorialManager::instance()) manager->Toggle();
}

void TutorialObject::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isActiveOnStart, isActive);
}

} // namespace starlume
