#include "shell/BackButtonManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"
#include "shell/BackButton.h"

namespace starlume {
namespace {
BackButtonManager*& Slot() { return sl::WorldLocal<BackButtonManager, BackButtonManager*>(); }
} // namespace

BackButtonManager* BackButtonManager::instance() { return Slot(); }

void BackButtonManager::Awake() { Slot() = this; }

void BackButtonManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void BackButtonManager::Update() {
    if (sl::World::Get().input().GetKeyDown(kBackKey)) Back();
}

void BackButtonManager::Push(BackButton* button) {
    if (button && !Contains(button)) backButtonsQueue.emplace_back(button);
}

bool BackButtonManager::Contains(const BackButton* button) const {
    return std::any_of(backButtonsQueue.begin(), backButtonsQueue.end(),
                       [&](const auto& r) { return r.get() == button; });
}

BackButton* BackButtonManager::Top() const {
    // Buttons destroyed with their scene drop out of the stack.
    for (auto it = backButtonsQueue.rbegin(); it != backButtonsQueue.rend(); ++it)
        if (BackButton* b = it->get()) return b;
    return nullptr;
}

void BackButtonManager::Pop() {
    while (!backButtonsQueue.empty()) {
        const bool live = backButtonsQueue.back().get() != nullptr;
        backButtonsQueue.pop_back();
        if (live) return;
    }
}

void BackButtonManager::Back() {
    BackButton* top = Top();
    if (!top) {
        backButtonsQueue.clear();
        ShowQuitPopup();
        return;
    }
    Pop();
    if (auto* button = top->GetComponent<sl::Button>()) button->onClick.Raise();
    else top->OnClick();
}

void BackButtonManager::ShowQuitPopup() {
    if (sl::GameObject* popup = quitPopup.get()) popup->SetActive(!popup->activeSelf());
}

void BackButtonManager::QuitApp() { sl::World::Get().quitRequested = true; }

void BackButtonManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, backButtonsQueue, quitPopup);
}

} // namespace starlume
