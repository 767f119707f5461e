#pragma once
// Registration of the application's scenes: every scene of the table of names
// (content/SceneNames.h) at its build index, with its builder.
#include "content/SceneNames.h"

namespace sl {
class SceneManager;
}

namespace starlume {

// The name of the scene the application starts in (build index 0).
inline constexpr const char* kTitleSceneName = scene_names::kTitle.data();
// The menu scene, which stays loaded for the rest of the run.
inline constexpr const char* kMainMenuSceneName = scene_names::kMainMenu.data();

// Registers every scene of the application with its build index.
void RegisterScenes(sl::SceneManager& scenes);

} // namespace starlume
