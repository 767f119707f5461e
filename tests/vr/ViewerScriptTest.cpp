// The viewer modes as scripted sessions of the desktop binary, headless: into "VR Combined AR
// Scene", a look at the Earth whose narration a click plays and pauses, a look at the floor, a
// magnet pull that moves the rig, two quick key presses that make one click and a look at the
// menu's close button; the mixed scene, where a gaze click opens a card's cutaway; and the
// markerless scene placing the Earth on the simulated kit's desk once the camera looks down at it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessSession.h"

namespace {

// Holds three sessions as JSON lists of steps and runs each through the headless program, so that
// menu taps, scene loading, sensors and gaze are exercised together. A script loads the main menu,
// waits both for the scene and for the loading panel to go, then feeds taps, attitudes, magnet
// readings, keys or a card and checks objects by path. Frames or seconds between an input and its
// check give the program time to react. The text inside the raw strings is data, so a comment put
// there would become part of the script.
const char* const kViewer = R"([
 {"load": "Main Menu"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"seconds": 1},
 {"tap": "Main Menu/ShellCanvas/ModeBar/VRButton"},
 {"wait_until": "scene:VR Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"expect": "Main Menu/VRCamera", "prop": "position", "equals": [0, 7, 0]},
 {"expect": "Main Menu/VRCamera/Head", "field": "Camera.stereoHalfSeparation", "equals": 0.3},
 {"attitude": [-1.5, -18.4, 0]},
 {"frames": 3},
 {"expect": "//VRManager", "field": "VRManager.clickStatus", "equals": "Inspect"},
 {"expect": "Main Menu/VRCamera/Head/VRReticleCanvas/ReticleText", "prop": "text", "equals": "Click to play audio"},
 {"key": "RightShift"},
 {"frames": 5},
 {"expect": "Main Menu/Audio/VO", "prop": "audioPlaying", "equals": true},
 {"expect": "Main Menu/VRCamera/Head/VRReticleCanvas/ReticleText", "prop": "text", "equals": "Click to pause audio"},
 {"seconds": 0.3},
 {"key": "RightShift"},
 {"expect": "Main Menu/Audio/VO", "prop": "audioPlaying", "equals": false},
 {"attitude": [60, 0, 0]},
 {"frames": 3},
 {"expect": "Main Menu/VRCamera/Head/VRReticleCanvas/ReticleText", "prop": "text", "equals": "Click to move"},
 {"expect": "//VRManager", "field": "VRManager.clickStatus", "equals": "Move"},
 {"expect": "VR Combined AR Scene/LocationPointer", "prop": "position", "equals": [0, 0.01, 4.036]},
 {"magnet": [20, -5, 48]},
 {"frames": 45},
 {"magnet": [20, -5, 108]},
 {"frames": 3},
 {"magnet": [20, -5, 48]},
 {"frames": 2},
 {"expect": "//VRManager", "field": "VRManager.clicks", "equals": 3},
 {"expect": "//VRManager", "field": "VRManager.isMovable", "equals": false},
 {"seconds": 2.05},
 {"expect": "Main Menu/VRCamera", "prop": "position", "equals": [0, 10, 4.036]},
 {"attitude": [-30, 0, 0]},
 {"frames": 3},
 {"expect": "//VRManager", "field": "VRManager.clickStatus", "equals": "Menu"},
 {"key": "RightShift"},
 {"key": "RightShift"},
 {"expect": "//VRManager", "field": "VRManager.clicks", "equals": 4},
 {"attitude": [16, 0, 0]},
 {"seconds": 0.3},
 {"expect": "Main Menu/VRCamera/Head/VRReticleCanvas/Reticle", "field": "Image.sprite", "equals": "builtin:circle"},
 {"key": "RightAlt"},
 {"expect": "Main Menu/VRCamera/VRCanvasPivot/VRCanvasContainer/VRMenuUI", "prop": "activeSelf", "equals": false}
])";

// Clicks add up over the session: two key presses at the Earth and the magnet pull at the floor
// make 3, and two presses in a row with the status at Menu add only one, 4. From height 7 at 60
// degrees down, the ray meets the floor's face at 0.01 after 6.99 / tan 60 = 4.036, where the
// marker and later the rig stand. The 45 frames of steady readings fill the detector's window of
// 40 before the jump from 48 to 108, and 2.05 s let the move finish.
TEST(ViewerScript, TheFloorTheMagnetTheKeysAndTheMenuThroughTheRealProgram) {
    auto r = starlume::testing::RunHeadlessScript(kViewer, "viewer");
    EXPECT_EQ(r.code, 0) << r.output;
    // Looks for failed steps in the output as well as at the exit code; either check prints the
    // session's output when it fails.
    EXPECT_EQ(r.output.find("\"ok\":false"), std::string::npos) << r.output;
}

// The Earth button is tapped twice. The first tap, with the view still level, has to leave the
// Earth hidden and the hint in place; the second comes after the camera has turned 40 degrees
// down. The desk is 3 below the camera, so the plane finder ends 3 / tan 40 = 3.575 ahead.
const char* const kMarkerless = R"([
 {"load": "Main Menu"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"seconds": 1},
 {"tap": "Main Menu/ShellCanvas/ModeBar/NonARButton"},
 {"seconds": 0.5},
 {"tap": "Main Menu/ShellCanvas/NonARPanel/NoTrackerAR"},
 {"wait_until": "scene:No tracker AR", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"tap": "No tracker AR/NoTrackerUI/EarthButton"},
 {"expect": "No tracker AR/PlaneFinder/Earth", "prop": "activeSelf", "equals": false},
 {"expect": "No tracker AR/NoTrackerUI/Hint", "prop": "text", "matches": "^Point the camera at the desk"},
 {"attitude": [40, 0, 0]},
 {"tap": "No tracker AR/NoTrackerUI/EarthButton"},
 {"expect": "//NoTrackerManager", "field": "NoTrackerManager.isPlaced", "equals": true},
 {"expect": "No tracker AR/PlaneFinder/Earth", "prop": "activeSelf", "equals": true},
 {"expect": "No tracker AR/PlaneFinder", "prop": "position", "equals": [0, -3, 3.575]}
])";

TEST(ViewerScript, TheMarkerlessScenePlacesTheEarthOnTheDeskOnceTheCameraLooksAtIt) {
    auto r = starlume::testing::RunHeadlessScript(kMarkerless, "markerless");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("\"ok\":false"), std::string::npos) << r.output;
}

// The card is laid straight ahead, and 3 s pass before the click so that its model is there to be
// looked at. The status reads Menu even then, so the click's effect shows in the cutaway alone.
// The menu is checked to be closed first, as its controls could otherwise take the click.
const char* const kMixed = R"([
 {"load": "Main Menu"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"seconds": 1},
 {"tap": "Main Menu/ShellCanvas/ModeBar/MixedButton"},
 {"wait_until": "scene:Mixed Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"expect": "Main Menu/VRCamera/VRCanvasPivot/VRCanvasContainer/VRMenuUI", "prop": "activeSelf", "equals": false},
 {"card": "Earth", "position": [0, 0, 4], "rotation": [-90, 0, 0]},
 {"seconds": 3},
 {"expect": "//VRManager", "field": "VRManager.clickStatus", "equals": "Menu"},
 {"key": "RightShift"},
 {"seconds": 2},
 {"expect": "//Earth", "field": "CutawayScript.isOpen", "equals": true}
])";

// In the mixed scene a click on a card's model under the gaze, with no menu control there, opens
// the model's cutaway.
TEST(ViewerScript, AGazeClickInTheMixedSceneOpensTheCardsCutaway) {
    auto r = starlume::testing::RunHeadlessScript(kMixed, "mixed");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("\"ok\":false"), std::string::npos) << r.output;
}

} // namespace
