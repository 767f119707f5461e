// The start-up road and a mode switch played as a scripted session of the desktop binary,
// headless: the script starts at the title scene and taps its way through. The explorer list
// is collapsed until "Explore" opens it, and a collapsed list takes no taps.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessSession.h"

namespace {

const char* const kStartupAndSwitch = R"([
 {"seconds": 1.5},
 {"expect": "Title/Canvas/MainButton", "prop": "interactable", "equals": true},
 {"tap": "Title/Canvas/MainButton"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 5},
 {"expect": "scene:Main Menu", "prop": "loaded", "equals": true},
 {"expect": "scene:Title", "prop": "loaded", "equals": false},
 {"seconds": 1},
 {"tap": "Main Menu/ShellCanvas/NonARPanel/Planets"},
 {"seconds": 1},
 {"expect": "scene:Scene_Solarsystem", "prop": "loaded", "equals": false},
 {"tap": "Main Menu/ShellCanvas/ModeBar/NonARButton"},
 {"seconds": 0.5},
 {"tap": "Main Menu/ShellCanvas/NonARPanel/Planets"},
 {"wait_until": "scene:Scene_Solarsystem", "prop": "loaded", "equals": true, "timeout": 5},
 {"expect": "scene:Combined AR Scene", "prop": "loaded", "equals": false},
 {"expect": "Main Menu/GlobalARManager", "field": "GlobalARManager.currentSceneState", "equals": 3},
 {"seconds": 3},
 {"tap": "Main Menu/ShellCanvas/ModeBar/ARButton"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 5},
 {"key": "Escape"},
 {"expect": "Main Menu/DialogCanvas/QuitPopup", "prop": "activeSelf", "equals": true}
])";

using starlume::testing::SessionResult;

SessionResult RunScript(const std::string& script) {
    return starlume::testing::RunHeadlessScript(script, "shell_script");
}

} // namespace

TEST(StartupScript, TitleToMenuThenAnExplorerAndBackToCards) {
    SessionResult run = RunScript(kStartupAndSwitch);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << run.output;
}
