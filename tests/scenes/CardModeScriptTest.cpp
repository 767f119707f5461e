// Card mode as a scripted session of the desktop binary, headless: the Earth card's cutaway opened
// and closed by double taps on its collider, a switch to the stereo viewer and back in the middle
// of an opening, and the Moon card docking to the Earth card and undocking by distance.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessSession.h"

namespace {

const char* const kCardMode = R"([
 {"load": "Main Menu"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"seconds": 1},
 {"card": "Earth", "position": [0, 0, 4], "rotation": [-90, 0, 0]},
 {"seconds": 3},
 {"expect": "//Earth", "field": "CutawayScript.layers", "equals": 5},
 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"expect": "//Earth", "field": "CutawayScript.isOpen", "equals": true},
 {"seconds": 1.7},
 {"expect": "//Earth", "field": "CutawayScript.isAnimating", "equals": false},
 {"expect": "//Earth", "field": "CutawayScript.planeIndex", "equals": 4},
 {"expect": "Main Menu/Cards/Earth/Pivot/SubPivot/Interior Info", "prop": "active", "equals": true},
 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"seconds": 1.7},
 {"expect": "//Earth", "field": "CutawayScript.isOpen", "equals": false},
 {"expect": "//Earth", "field": "CutawayScript.planeIndex", "equals": 0},
 {"expect": "Main Menu/Cards/Earth/Pivot/SubPivot/TiltPivot/Model", "prop": "activeSelf", "equals": true},

 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"seconds": 0.6},
 {"expect": "//Earth", "field": "CutawayScript.isAnimating", "equals": true},
 {"tap": "Main Menu/ShellCanvas/ModeBar/VRButton"},
 {"wait_until": "scene:VR Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"expect": "//Earth", "field": "CutawayScript.isAnimating", "equals": false},
 {"tap": "Main Menu/ShellCanvas/ModeBar/ARButton"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"wait_until": "Main Menu/LoadingCanvas/LoadingPanel", "prop": "active", "equals": false, "timeout": 20},
 {"card": "Earth", "status": "NO_POSE"},
 {"card": "Earth", "position": [0, 0, 4], "rotation": [-90, 0, 0]},
 {"seconds": 3},
 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"tap": "Main Menu/Cards/Earth/Pivot/SubPivot/Cutaway Collider Earth"},
 {"seconds": 1.7},
 {"expect": "//Earth", "field": "CutawayScript.isOpen", "equals": true},
 {"expect": "//Earth", "field": "CutawayScript.planeIndex", "equals": 4},

 {"card": "Moon", "position": [10, 0, 4], "rotation": [-90, 0, 0]},
 {"frames": 3},
 {"expect": "//Moon", "field": "IndieMoonMarkerScript.isMoonActivated", "equals": true},
 {"expect": "Main Menu/Cards/Earth/Pivot/Moon orbit/Moon", "prop": "activeSelf", "equals": true},
 {"card": "Moon", "position": [16, 0, 4], "rotation": [-90, 0, 0]},
 {"frames": 3},
 {"expect": "//Moon", "field": "IndieMoonMarkerScript.isMoonActivated", "equals": false},
 {"expect": "Main Menu/Cards/Earth/Pivot/Moon orbit/Moon", "prop": "activeSelf", "equals": false}
])";

} // namespace

TEST(CardModeScript, CutawayOpensClosesSurvivesAModeSwitchAndTheMoonDocks) {
    const auto run = starlume::testing::RunHeadlessScript(kCardMode, "card_mode_script");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << run.output;
}
