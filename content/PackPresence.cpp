#include "content/PackPresence.h"

#include "content/BundleManager.h"
#include "content/ObjectAssetGetter.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace starlume {

bool PackPresence::installed() const {
    const BundleManager* bundles = BundleManager::instance();
    return bundles && bundles->GetIsAssetAvailable(category);
}

void PackPresence::Awake() {
    wasInstalled_ = installed();
    if (sl::GameObject* note = downloadNote.get()) note->SetActive(!wasInstalled_);
    changes_ = BundleManager::PackChanged().Connect([this](const std::string& changed) {
        if (changed == category) Follow();
    });
}

void PackPresence::Follow() {
    const bool now = installed();
    if (sl::GameObject* note = downloadNote.get()) note->SetActive(!now);
    if (now == wasInstalled_) return;
    wasInstalled_ = now;
    for (const auto& body : bodies)
        if (ObjectAssetGetter* getter = body.get()) getter->Reload();
}

void PackPresence::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, category, bodies, downloadNote);
    in.Value("installed", installed());
}

} // namespace starlume
