#pragma once
// Builders of the application's scenes.
namespace sl {
class Scene;
}

namespace starlume {
void BuildTitleScene(sl::Scene& scene);
void BuildMainMenuScene(sl::Scene& scene);
void BuildCombinedARScene(sl::Scene& scene);
} // namespace starlume
