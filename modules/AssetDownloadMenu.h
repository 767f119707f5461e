#pragma once
// The download menu's groups of module buttons: one panel per group, shown alone or all at once.
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class AssetDownloadMenu : public sl::Behaviour {
    SL_COMPONENT(AssetDownloadMenu, sl::Behaviour)
public:
    static AssetDownloadMenu* instance();

    std::vector<sl::Ref<sl::GameObject>> bundleGroup;

    void ShowSoloBundleGroup(int bgIndex);
    void ShowAllBundleGroups();

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
