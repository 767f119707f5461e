#pragma once
namespace sl {
class SceneManager;
}

namespace starlume {

// The name of the scene the application starts in (build index 0).
inline constexpr const char* kTitleSceneName = "Title";
// The menu scene, which stays loaded for the rest of the run.
inline constexpr const char* kMainMenuSceneName = "Main Menu";

// Registers every scene of the application with its build index.
void RegisterScenes(sl::SceneManager& scenes);

} // namespace starlume
