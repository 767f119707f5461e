// The start-up road and a mode switch played as a scripted session of the desktop binary,
// headless: the script starts at the title scene and taps its way through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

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
 {"wait_until": "scene:Scene_Solarsystem", "prop": "loaded", "equals": true, "timeout": 5},
 {"expect": "scene:Combined AR Scene", "prop": "loaded", "equals": false},
 {"expect": "Main Menu/GlobalARManager", "field": "GlobalARManager.currentSceneState", "equals": 3},
 {"seconds": 3},
 {"tap": "Main Menu/ShellCanvas/ModeBar/ARButton"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 5},
 {"key": "Escape"},
 {"expect": "Main Menu/DialogCanvas/QuitPopup", "prop": "activeSelf", "equals": true}
])";

struct SessionResult {
    int code;
    std::string output;
};

SessionResult RunScript(const std::string& script) {
    fs::path dir = fs::temp_directory_path() / ("starlume_shell_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.json") << script;
    std::string cmd = std::string(STARLUME_BINARY) + " --headless --data '" + (dir / "data").string() + "' --script '" +
                      (dir / "script.json").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    fs::remove_all(dir);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.str()};
}

} // namespace

TEST(StartupScript, TitleToMenuThenAnExplorerAndBackToCards) {
    SessionResult run = RunScript(kStartupAndSwitch);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << run.output;
}
