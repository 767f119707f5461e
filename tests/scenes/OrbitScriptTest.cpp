// The orbit game played as a scripted session of the desktop binary, headless: the orbit toggle
// tapped, then cards found at positions near the Sun card.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/HeadlessSession.h"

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

using starlume::testing::SessionResult;

SessionResult RunScript(const std::string& script) {
    return starlume::testing::RunHeadlessScript(script, "orbit_script");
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
