#pragma once
// Builders of the application's scenes, and of the parts of the menu and card scenes that have
// a file of their own. scenes/SceneRegistry.cpp lists which scene each builder builds.
#include <string>
#include <vector>

namespace sl {
class Scene;
class GameObject;
} // namespace sl

namespace starlume {
void BuildTitleScene(sl::Scene& scene);
void BuildContentBootstrapScene(sl::Scene& scene);
void BuildMainMenuScene(sl::Scene& scene);
void BuildCombinedARScene(sl::Scene& scene);
// The solar-system explorer, "Scene_Solarsystem".
void BuildExplorerSolarSystemScene(sl::Scene& scene);
// A scene whose own builder is still to come: a camera and its title.
void BuildStandInScene(sl::Scene& scene);

// Body card stats panels (menu scene); narration bar, orbit narration (one clip per planet, in
// placement order) and info overlay (card scene).
void BuildCardPanels(sl::Scene& scene);
void BuildNarrationAndOverlay(sl::Scene& scene, const std::vector<std::string>& planets);
// The shell's objects of the menu scene.
void BuildShell(sl::Scene& scene);
// The account's side-panel content (sign-in notice, state icons, the create, sign-in and reset
// panels) and the account manager; `canvas` is the shell's screen canvas.
void BuildAccountPanels(sl::Scene& scene, sl::GameObject* canvas);
// The notifications bell, its badge and the inbox panel with its rows; `canvas` as above.
void BuildNotificationsInbox(sl::Scene& scene, sl::GameObject* canvas);
} // namespace starlume
