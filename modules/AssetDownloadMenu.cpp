/*
 * Shows one panel of the download menu or all of them, and lets other code reach the menu through
 * a shared slot that Awake fills and OnDestroy empties.
 */
#include "modules/AssetDownloadMenu.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
AssetDownloadMenu*& Slot() { return sl::WorldLocal<AssetDownloadMenu, AssetDownloadMenu*>(); }
} // namespace

AssetDownloadMenu* AssetDownloadMenu::instance() { return Slot(); }

void AssetDownloadMenu::Awake() {
    // A second menu removes its whole object and leaves the first in the slot.
    if (Slot() && Slot() != this) {
        sl::Destroy(gameObject());
        return;
    }
    Slot() = this;
}

void AssetDownloadMenu::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void AssetDownloadMenu::ShowSoloBundleGroup(int bgIndex) {
    // An index that matches no panel, such as -1, hides them all.
    for (std::size_t i = 0; i < bundleGroup.size(); ++i)
        if (sl::GameObject* panel = bundleGroup[i].get()) panel->SetActive(static_cast<int>(i) == bgIndex);
}

void AssetDownloadMenu::ShowAllBundleGroups() {
    for (const auto& group : bundleGroup)
        if (sl::GameObject* panel = group.get()) panel->SetActive(true);
}

void AssetDownloadMenu::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, bundleGroup);
}

} // namespace starlume
