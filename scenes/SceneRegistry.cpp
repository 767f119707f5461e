#include "scenes/SceneRegistry.h"

#include "engine/core/Scene.h"
#include "scenes/SceneBuilders.h"

namespace starlume {

void RegisterScenes(sl::SceneManager& scenes) {
    scenes.Register(kTitleSceneName, 0, BuildTitleScene);
    scenes.Register("Content Bootstrap", 1, BuildContentBootstrapScene);
    scenes.Register(kMainMenuSceneName, 2, BuildMainMenuScene);
    scenes.Register("Combined AR Scene", 3, BuildCombinedARScene);
    int placeholderIndex = 4;
    for (const std::string& name : PlaceholderSceneNames())
        if (!scenes.IsRegistered(name)) scenes.Register(name, placeholderIndex++, BuildPlaceholderScene);
}

} // namespace starlume
