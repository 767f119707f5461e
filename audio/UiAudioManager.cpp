#include "audio/UiAudioManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/ServiceContext.h"

namespace starlume {
namespace {
sl::Ref<UiAudioManager>& TheInstance() { return sl::WorldLocal<UiAudioManager, sl::Ref<UiAudioManager>>(); }
} // namespace

UiAudioManager* UiAudioManager::instance() { return TheInstance().get(); }

void UiAudioManager::Play(int audioIndex) {
    if (auto* m = instance()) m->PlayEffect(audioIndex);
}

void UiAudioManager::Awake() { TheInstance() = sl::Ref<UiAudioManager>(this); }

void UiAudioManager::OnDestroy() {
    if (TheInstance().get() == this) TheInstance().reset();
}

void UiAudioManager::PlayEffect(int audioIndex) {
    if (audioIndex < 0 || audioIndex >= static_cast<int>(audioClips.size()) ||
        !audioClips[static_cast<std::size_t>(audioIndex)]) {
        sl::log::Warn("UI sound effect {} does not exist", audioIndex);
        return;
    }
    if (auto* src = audioSource.get()) src->PlayOneShot(audioClips[static_cast<std::size_t>(audioIndex)]);
}

void UiAudioManager::Inspect(sl::Inspector& in) {
    in.Value("audioSource", audioSource);
    std::vector<std::string> names;
    for (auto& c : audioClips) names.push_back(c ? c->name : std::string());
    in.Value("audioClips", names);
}

} // namespace starlume
