#include "shell/SceneOps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"

namespace starlume::shell {

bool IsSceneLoaded(std::string_view name) { return sl::World::Get().scenes().IsLoaded(name); }

std::shared_ptr<sl::SceneLoadOperation> LoadAdditive(std::string_view name) {
    sl::SceneManager& scenes = sl::World::Get().scenes();
    if (!scenes.IsRegistered(name)) return nullptr;
    return scenes.LoadSceneAsync(name, sl::LoadSceneMode::Additive);
}

std::shared_ptr<sl::SceneLoadOperation> Unload(std::string_view name) {
    sl::SceneManager& scenes = sl::World::Get().scenes();
    if (!scenes.IsLoaded(name)) return nullptr;
    return scenes.UnloadSceneAsync(name);
}

bool TrySetTrackingMode(tracking::TrackingMode mode) {
    tracking::TrackingKit& kit = tracking::TrackingKit::Instance();
    kit.SetTrackingMode(mode);
    return kit.trackingMode() == mode;
}

void SetKitEnabled(bool enabled) {
    if (sl::GameObject* camera = tracking::TrackingKit::Instance().arCamera.get())
        if (auto* c = camera->GetComponent<sl::Camera>()) c->SetEnabled(enabled);
}

void SetShown(sl::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void FadeImage(sl::GameObject* go, float alpha, float seconds) {
    if (!go) return;
    if (auto* image = go->GetComponent<sl::Image>()) {
        sl::tween::Kill(image);
        sl::tween::Fade(image, alpha, seconds);
    }
}

} // namespace starlume::shell
