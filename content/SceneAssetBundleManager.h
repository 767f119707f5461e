#pragma once
// A scene's door to pack content: the model and the narration of a body by (category, name),
// from the holder registered under that category, or the scene's fallback model and clip when
// the pack or the name is not there, so the scene works without its pack.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class SceneAssetBundleManager : public sl::Behaviour {
    SL_COMPONENT(SceneAssetBundleManager, sl::Behaviour)
public:
    static SceneAssetBundleManager* instance();

    sl::Ref<sl::GameObject> dummyModel;
    sl::AudioClipPtr dummyAudio;

    sl::GameObject* GetModel(const std::string& category, const std::string& modelName) const;
    sl::AudioClipPtr GetAudio(const std::string& category, const std::string& modelName) const;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
