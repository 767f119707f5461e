#pragma once
// The content holder a pack carries (its "Objects"), or one that ships in a scene: the category
// it serves, its models (hidden; the explorer bodies place copies) and its narration clips, each
// found by name. Two models or two clips of one name are a content error: the first one stays.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class AssetsHolder : public sl::Behaviour {
    SL_COMPONENT(AssetsHolder, sl::Behaviour)
public:
    std::string category;
    std::vector<sl::Ref<sl::GameObject>> modelObjects;
    std::vector<sl::AudioClipPtr> audioObjects;
    std::map<std::string, sl::Ref<sl::GameObject>> modelsDictionary;
    std::map<std::string, sl::AudioClipPtr> audioDictionary;

    // Fills the dictionaries from the lists and hides the models (done when the holder wakes).
    void BuildDictionaries();
    sl::GameObject* Model(const std::string& name) const;
    sl::AudioClipPtr Clip(const std::string& name) const;

    void Awake() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
