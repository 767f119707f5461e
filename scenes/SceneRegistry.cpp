#include "scenes/SceneRegistry.h"

#include "engine/core/Scene.h"
#include "scenes/SceneBuilders.h"

namespace starlume {

void RegisterScenes(sl::SceneManager& scenes) {
    scenes.Register(kTitleSceneName, 0, BuildTitleScene);
    scenes.Register(kMainMenuSceneName, 2, BuildMainMenuScene);
    scenes.Register("Combined AR Scene", 3, BuildCombinedARScene);
}

} // namespace starlume
