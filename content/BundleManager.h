#pragma once
// The content bootstrap of the scene at build index 1. It registers the content archives found on
// the device (none yet: archives arrive with the content download) and then loads the menu scene
// additively, holding its activation until the load has prepared it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Image;
class Text;
} // namespace sl

namespace starlume {

class BundleManager : public sl::Behaviour {
    SL_COMPONENT(BundleManager, sl::Behaviour)
public:
    static BundleManager* instance();

    sl::Ref<sl::GameObject> loadingObject;
    sl::Ref<sl::Image> loadingBar;
    sl::Ref<sl::Text> loadingPercentText;
    bool isTestMode = false;
    int foundCount = 0;
    float downloadPercentage = 0;
    std::vector<std::string> parentCategories;
    std::vector<std::string> keys;

    sl::Routine IEInitializeBundles();
    sl::Routine IEDelayedInit();
    void InitializeAssetsHolder();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
