// The explorer played as a scripted session of the desktop binary, headless: through the menu to
// "Scene_Solarsystem", a planet tapped and narrated, "next", the interior opened and closed, the
// orbit view with the planets going round on the calculator's orbits, the navigator dragged to a
// body, and the back key to the overview.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/HeadlessSession.h"

namespace {

// Drives the program through a list of JSON steps and judges it by its exit code and printed
// replies. The steps run in order and depend on one another: taps start flights or openings, and a
// wait_until with a timeout holds the script until the state they lead to is reached. The expect
// steps check state within the session, while the three get steps print values for the test to
// compare afterwards. GetLines picks those replies out of the output, and the test uses them to
// check the Earth's motion, which a single expect can't express.
const char* const kSession = R"([
 {"load": "Main Menu"},
 {"wait_until": "scene:Combined AR Scene", "prop": "loaded", "equals": true, "timeout": 20},
 {"seconds": 1},
 {"tap": "Main Menu/ShellCanvas/ModeBar/NonARButton"},
 {"seconds": 0.5},
 {"tap": "Main Menu/ShellCanvas/NonARPanel/Planets"},
 {"wait_until": "scene:Scene_Solarsystem", "prop": "loaded", "equals": true, "timeout": 10},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},

 {"tap": "Scene_Solarsystem/Solar System/Earth"},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},
 {"expect": "Scene_Solarsystem/CamController", "field": "CamController.currentBody", "equals": "Scene_Solarsystem/Solar System/Earth"},
 {"expect": "Main Menu/Audio/VO", "field": "AudioSource.isPlaying", "equals": true},
 {"expect": "Scene_Solarsystem/Explorer Canvas/Object Focus/Description/Name", "prop": "text", "equals": "EARTH"},

 {"tap": "Scene_Solarsystem/Explorer Canvas/Object Focus/Next"},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.currentBody", "equals": "Scene_Solarsystem/Solar System/Mars", "timeout": 5},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},

 {"tap": "Scene_Solarsystem/Explorer Canvas/Object Focus/Inside"},
 {"wait_until": "Scene_Solarsystem/Solar System/Mars/Structure", "field": "Structure.isOpen", "equals": true, "timeout": 5},
 {"tap": "Scene_Solarsystem/Explorer Canvas/Object Focus/Outside"},
 {"wait_until": "Scene_Solarsystem/Solar System/Mars/Structure", "field": "Structure.isHideDone", "equals": true, "timeout": 5},
 {"expect": "Scene_Solarsystem/Solar System/Mars/Structure", "field": "Structure.isOpen", "equals": false},
 {"expect": "Scene_Solarsystem/Solar System/Mars/Mesh/LOD0", "prop": "activeSelf", "equals": true},

 {"tap": "Scene_Solarsystem/Explorer Canvas/Object Focus/Overview"},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},
 {"tap": "Scene_Solarsystem/Explorer Canvas/General/Planet Selection/Venus"},
 {"expect": "Scene_Solarsystem/CamController", "field": "CamController.currentBody", "equals": "Scene_Solarsystem/Solar System/Venus"},
 {"key": "Escape"},
 {"expect": "Scene_Solarsystem/CamController", "field": "CamController.state", "equals": 1},
 {"expect": "Main Menu/DialogCanvas/QuitPopup", "prop": "activeSelf", "equals": false},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},
 {"key": "Escape"},
 {"expect": "Scene_Solarsystem/CamController", "field": "CamController.state", "equals": 0},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},
 {"tap": "Scene_Solarsystem/Explorer Canvas/General/Orbit View"},
 {"expect": "Scene_Solarsystem/CamController", "field": "CamController.viewMode", "equals": 1},
 {"seconds": 1},
 {"get": "Scene_Solarsystem/Solar System/Earth", "field": "Transform.position"},
 {"seconds": 1},
 {"get": "Scene_Solarsystem/Solar System/Earth", "field": "Transform.position"},
 {"get": "Scene_Solarsystem/Orbit Calculator", "field": "OrbitCalculator.heavenlyObjects"},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},

 {"tap": "Scene_Solarsystem/Solar System/Saturn"},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},
 {"expect": "Scene_Solarsystem/CamController", "field": "CamController.currentBody", "equals": "Scene_Solarsystem/Solar System/Saturn"},
 {"tap": "Scene_Solarsystem/Explorer Canvas/Right Menu/Navigate Toggle"},
 {"drag": "Scene_Solarsystem/Explorer Canvas/Right Menu/Navigate Panel/Navigation Dial/Head",
  "to": "Scene_Solarsystem/Explorer Canvas/Right Menu/Navigate Panel/Navigation Dial/Symbol J", "seconds": 0.4},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.currentBody", "equals": "Scene_Solarsystem/Solar System/Jupiter", "timeout": 5},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10},

 {"key": "Escape"},
 {"expect": "Scene_Solarsystem/CamController", "field": "CamController.state", "equals": 0},
 {"expect": "Main Menu/DialogCanvas/QuitPopup", "prop": "activeSelf", "equals": false},
 {"wait_until": "Scene_Solarsystem/CamController", "field": "CamController.isObjectInFocus", "equals": true, "timeout": 10}
])";

// Returns the replies to get steps in the order printed. The caller tells them apart by position
// alone, so that order must be kept.
std::vector<nlohmann::json> GetLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // The output may hold other text between the replies, so a line that doesn't start with a
        // brace is skipped before parsing.
        if (line.empty() || line.front() != '{') continue;
        // The false turns off exceptions: a line that starts like JSON but is broken comes back as
        // a discarded value, which the next line filters out.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("get")) lines.push_back(j);
    }
    return lines;
}

TEST(ExplorerScript, MenuToAPlanetAndAroundTheSolarSystemAndBack) {
    const auto run = starlume::testing::RunHeadlessScript(kSession, "explorer_script");
    // Checked first and fatally, since after a failed run the replies read below may be absent;
    // the whole output is printed to show which step stopped it.
    ASSERT_EQ(run.code, 0) << run.output;
    // Matches the compact form, with no space after the colon, so a change in how replies are
    // printed would leave this check finding nothing.
    EXPECT_EQ(run.output.find("\"ok\":false"), std::string::npos) << run.output;

    // In the orbit view the Earth goes round on the calculator's orbit: it moved, and it kept
    // to the calculator's measured orbit radius (give or take the centre's offset of a nearly
    // round orbit).
    const auto lines = GetLines(run.output);
    // One reply for each get step in the script: the Earth, the Earth again a second later, and
    // the calculator's bodies. Adding or moving a get step means changing this count and the
    // indices below.
    ASSERT_EQ(lines.size(), 3u) << run.output;
    const auto& a = lines[0]["value"];
    const auto& b = lines[1]["value"];
    // Positions arrive as x, y, z arrays, so elements 0 and 2 give the distance from the origin in
    // the orbit plane.
    const double ra = std::hypot(a[0].get<double>(), a[2].get<double>());
    const double rb = std::hypot(b[0].get<double>(), b[2].get<double>());
    // Without this, a planet standing still at the right distance would pass both radius checks.
    EXPECT_GT(std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>()), 0.1);
    // If no entry is the Earth, -1 remains; the tolerance then becomes -0.02, which no difference
    // can meet, so the checks fail.
    double radius = -1;
    for (const auto& entry : lines[2]["value"])
        if (entry.contains("objectBody") && entry["objectBody"].is_string() &&
            entry["objectBody"].get<std::string>().ends_with("/Earth"))
            radius = entry["distance"].get<double>();
    // Two per cent either way: a radius of 50 would accept 49 to 51. The slack is needed because
    // ra and rb are measured from the origin and not from the orbit's own centre.
    EXPECT_NEAR(ra, radius, 0.02 * radius);
    EXPECT_NEAR(rb, radius, 0.02 * radius);
}

} // namespace
