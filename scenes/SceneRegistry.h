#pragma once
namespace sl {
class SceneManager;
}

namespace starlume {

// The name of the scene the application starts in (build index 0).
inline constexpr const char* kTitleSceneName = "Title";

// Registers every scene of the application with its build index.
void RegisterScenes(sl::SceneManager& scenes);

} // namespace starlume
