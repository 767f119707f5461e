#include "content/DownloadManager.h"

#include "content/PackFolder.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Folders.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
DownloadManager*& Slot() { return sl::WorldLocal<DownloadManager, DownloadManager*>(); }
} // namespace

DownloadManager* DownloadManager::instance() { return Slot(); }

void DownloadManager::Awake() {
    if (Slot() && Slot() != this) {
        sl::log::Warn("{} contains duplicate {}", gameObject()->name(), TypeName());
        sl::Destroy(this);
        return;
    }
    Slot() = this;
    localPath = packs::PacksFolder().string() + "/";
    sourcePath = (sl::Folders::AssetsFolder() / "packs").string() + "/";
}

void DownloadManager::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

bool DownloadManager::CheckIfExisting(const std::string& bundleName) const {
    return packs::FindPackFile(bundleName).has_value();
}

void DownloadManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, localPath, sourcePath);
}

} // namespace starlume
