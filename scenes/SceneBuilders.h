#pragma once
// Builders of the application's scenes.
#include <string>
#include <vector>

namespace sl {
class Scene;
class GameObject;
} // namespace sl

namespace starlume {
void BuildTitleScene(sl::Scene& scene);
void BuildMainMenuScene(sl::Scene& scene);
void BuildCombinedARScene(sl::Scene& scene);
// Body card stats panels (menu scene); narration bar, orbit narration and info overlay (card scene).
void BuildCardPanels(sl::Scene& scene);
void BuildNarrationAndOverlay(sl::Scene& scene);
// The shell's objects of the menu scene.
void BuildShell(sl::Scene& scene);
// The account's side-panel content (sign-in notice, state icons, the create, sign-in and reset
// panels) and the account manager; `canvas` is the shell's screen canvas.
void BuildAccountPanels(sl::Scene& scene, sl::GameObject* canvas);
// The notifications bell, its badge and the inbox panel with its rows; `canvas` as above.
void BuildNotificationsInbox(sl::Scene& scene, sl::GameObject* canvas);
void BuildContentBootstrapScene(sl::Scene& scene);
// Stand-ins for the content scenes whose own builders are still to come: a camera and a title.
const std::vector<std::string>& PlaceholderSceneNames();
void BuildPlaceholderScene(sl::Scene& scene);
} // namespace starlume
