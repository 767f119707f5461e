#include "content/AssetsHolder.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace starlume {

void AssetsHolder::Awake() { BuildDictionaries(); }

void AssetsHolder::BuildDictionaries() {
    modelsDictionary.clear();
    audioDictionary.clear();
    for (const sl::Ref<sl::GameObject>& model : modelObjects) {
        sl::GameObject* go = model.get();
        if (!go) continue;
        if (!modelsDictionary.emplace(go->name(), model).second)
            sl::log::Warn("pack {}: two models are named {}; the first one is kept", category, go->name());
        go->SetActive(false);
    }
    for (const sl::AudioClipPtr& clip : audioObjects) {
        if (!clip) continue;
        if (!audioDictionary.emplace(clip->name, clip).second)
            sl::log::Warn("pack {}: two clips are named {}; the first one is kept", category, clip->name);
    }
}

sl::GameObject* AssetsHolder::Model(const std::string& name) const {
    auto found = modelsDictionary.find(name);
    return found == modelsDictionary.end() ? nullptr : found->second.get();
}

sl::AudioClipPtr AssetsHolder::Clip(const std::string& name) const {
    auto found = audioDictionary.find(name);
    return found == audioDictionary.end() ? nullptr : found->second;
}

void AssetsHolder::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, category, modelObjects);
    std::vector<std::string> models, clips;
    for (const auto& [name, model] : modelsDictionary) models.push_back(name);
    for (const auto& [name, clip] : audioDictionary) clips.push_back(name);
    in.Value("models", models);
    in.Value("clips", clips);
}

} // namespace starlume
