#pragma once
// Keeps an open pack scene in step with its pack: when the pack of `category` is installed or
// removed while the scene is open (BundleManager::PackChanged), its bodies take their content
// again (ObjectAssetGetter::Reload) and the download line shows only while the pack is missing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sl {
class GameObject;
}

namespace starlume {

class ObjectAssetGetter;

class PackPresence : public sl::Behaviour {
    SL_COMPONENT(PackPresence, sl::Behaviour)
public:
    std::string category; // the holder category ("Comets")
    std::vector<sl::Ref<ObjectAssetGetter>> bodies;
    sl::Ref<sl::GameObject> downloadNote; // shown while the pack is missing

    // Whether the pack is installed now.
    bool installed() const;
    // Shows the download line as the pack's presence says and, when it changed, reloads the bodies.
    void Follow();

    void Awake() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection changes_;
    bool wasInstalled_ = false;
};

} // namespace starlume
