#pragma once
// Builders of the application's scenes, and of the parts of the menu and card scenes that have
// a file of their own. scenes/SceneRegistry.cpp lists which scene each builder builds.
#include <memory>
#include <string>
#include <vector>

namespace sl {
class Scene;
class GameObject;
} // namespace sl

namespace starlume {
struct CardEntry;
struct CutawayValues;
class PlanetsARManager;
class ArvrManager;

void BuildTitleScene(sl::Scene& scene);
void BuildContentBootstrapScene(sl::Scene& scene);
void BuildMainMenuScene(sl::Scene& scene);
void BuildCombinedARScene(sl::Scene& scene);
// The stereo viewer's VR and mixed scenes, and the markerless scene.
void BuildVRCombinedARScene(sl::Scene& scene);
void BuildMixedCombinedARScene(sl::Scene& scene);
void BuildNoTrackerScene(sl::Scene& scene);
// The solar-system explorer, "Scene_Solarsystem".
void BuildExplorerSolarSystemScene(sl::Scene& scene);
// The body explorers: moons, probes, stars, planet types and the gallery scenes of the other
// bodies (moon, probe and star types, star concepts, asteroids, comets, exoplanets, galaxies,
// others); the comets and galaxies take their models and narration from their content packs.
void BuildMoonsScene(sl::Scene& scene);
void BuildSatellitesScene(sl::Scene& scene);
void BuildStarsScene(sl::Scene& scene);
void BuildPlanetTypesScene(sl::Scene& scene);
void BuildGalleryScene(sl::Scene& scene);
// The game hub and the three quiz games.
void BuildGameSelectScene(sl::Scene& scene);
void BuildFillInTheBlanksScene(sl::Scene& scene);
void BuildGuessThePlanetScene(sl::Scene& scene);
void BuildMatchOrderScene(sl::Scene& scene);
// A scene whose own builder is still to come: a camera and its title.
void BuildStandInScene(sl::Scene& scene);

// The menu scene builds a card's content when the card is first needed (see BuildMainMenuScene);
// these add one card's parts, in this order, once its marker and model are built.
// Its stats panel (a body card's from its kind's row, page `pageIndex` of its kind; a planet or
// the Sun's buttons).
void BuildCardPanel(sl::Scene& scene, sl::GameObject& card, const CardEntry& entry, int pageIndex);
// A planet or Sun card's cutaway, when its body record lists interior layers.
void BuildCardCutaway(sl::Scene& scene, sl::GameObject& card, const CutawayValues& values);
// What a card adds after its panel: the miniatures on a planet or Sun card of the moon and probe
// cards that dock to it, the moon card's circle and highlight, the probe's pivots, parts and
// tabs, the comet's tail, the turning overlays and the Sun panel's three views.
struct CardBodyValues;
std::shared_ptr<const CardBodyValues> LoadCardBodyValues();
void BuildCardExtras(sl::Scene& scene, sl::GameObject& card, const CardEntry& entry, const CardBodyValues& values,
                     const std::vector<CardEntry>& cards);
// Narration bar, orbit narration (one clip per planet, in placement order) and info overlay (card
// scene).
void BuildNarrationAndOverlay(sl::Scene& scene, const std::vector<std::string>& planets);
// The narration bar alone, on `canvas` (the viewer's planets play through it).
void BuildNarrationBar(sl::Scene& scene, sl::GameObject* canvas);
// The card scene's orbit-mode zoom: the pinch zoom and the zoom slider panel on `canvas`, which
// the manager shows only in orbit mode.
void BuildOrbitZoomControls(sl::Scene& scene, PlanetsARManager& manager, sl::GameObject* canvas);
// The shell's objects of the menu scene.
void BuildShell(sl::Scene& scene);
// The account's side-panel content (sign-in notice, state icons, the create, sign-in and reset
// panels) and the account manager; `canvas` is the shell's screen canvas.
void BuildAccountPanels(sl::Scene& scene, sl::GameObject* canvas);
// The notifications bell, its badge and the inbox panel with its rows; `canvas` as above.
void BuildNotificationsInbox(sl::Scene& scene, sl::GameObject* canvas);
// The packs button on `canvas`, the download menu of the content modules and, on `dialogs`, the
// download window; a module's open button switches to its scene through `switcher`.
void BuildDownloadMenu(sl::Scene& scene, sl::GameObject* canvas, sl::GameObject* dialogs, ArvrManager* switcher);
// The probes' pack scene: the models of the pack's category, each with its narration, in a row.
void BuildPackGalleryScene(sl::Scene& scene);
} // namespace starlume
