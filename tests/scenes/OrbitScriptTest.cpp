// The orbit game played as a scripted session of the desktop binary, headless: the orbit toggle
// tapped, then cards found at positions near the Sun card.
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

const char* const kOrbitGame = R"([
 {"load": "Main Menu"},
 {"load": "Combined AR Scene", "additive": true},
 {"frames": 5},
 {"tap": "Combined AR Scene/ARUI/OrbitToggleButton"},
 {"seconds": 0.5},
 {"expect": "type:PlanetsARManager", "field": "PlanetsARManager.isMode2On", "equals": true},
 {"card": "Sun", "position": [0, 0, 40]},
 {"card": "Mercury", "position": [12, 0, 40]},
 {"frames": 3},
 {"expect": "Main Menu/Cards/Mercury", "field": "PlanetMarkerScript.isOrbitActivated", "equals": true},
 {"expect": "//OrbitInstructions", "prop": "text", "equals": "Track planet #2"},
 {"card": "Mercury", "status": "NO_POSE"},
 {"card": "Earth", "position": [10, 0, 42]},
 {"frames": 3},
 {"expect": "Main Menu/Cards/Earth", "field": "PlanetMarkerScript.isOrbitActivated", "equals": false},
 {"expect": "Main Menu/Cards/Earth/XPlane", "prop": "activeSelf", "equals": true},
 {"card": "Earth", "status": "NO_POSE"},
 {"card": "Venus", "position": [11, 0, 38]},
 {"frames": 3},
 {"expect": "type:PlanetsARManager", "field": "PlanetsARManager.planetOrbitsIndex", "equals": 2},
 {"expect": "//OrbitInstructions", "prop": "text", "equals": "Track planet #3"}
])";

struct SessionResult {
    int code;
    std::string output;
};

SessionResult RunScript(const std::string& script) {
    fs::path dir = fs::temp_directory_path() / ("starlume_orbit_script_" + std::to_string(::getpid()));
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

TEST(OrbitGameScript, CardsNearTheSunArePlacedInOrder) {
    SessionResult run = RunScript(kOrbitGame);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << run.output;
}

TEST(OrbitGameScript, AWrongExpectationFailsTheSession) {
    std::string wrong = kOrbitGame;
    wrong.replace(wrong.find("\"Track planet #3\""), 17, "\"Track planet #9\"");
    EXPECT_EQ(RunScript(wrong).code, 1);
}
