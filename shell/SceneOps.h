#pragma once
// Small scene and tracking-kit steps shared by the shell's routines.
#include <memory>
#include <string_view>

#include "platform/tracking/TrackingKit.h"

namespace sl {
class SceneLoadOperation;
class GameObject;
} // namespace sl

namespace starlume::shell {

bool IsSceneLoaded(std::string_view name);
// Starts an additive load; null for a scene nobody registered.
std::shared_ptr<sl::SceneLoadOperation> LoadAdditive(std::string_view name);
// Starts an unload; null when the scene is not loaded.
std::shared_ptr<sl::SceneLoadOperation> Unload(std::string_view name);

// Asks the kit for a mode; true when the kit took it.
bool TrySetTrackingMode(tracking::TrackingMode mode);
// The kit's main component: the camera of its AR camera object.
void SetKitEnabled(bool enabled);

void SetShown(sl::GameObject* go, bool shown);
// Fades the image on an object, if it has one.
void FadeImage(sl::GameObject* go, float alpha, float seconds);

} // namespace starlume::shell
