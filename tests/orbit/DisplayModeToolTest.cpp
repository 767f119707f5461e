#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/Folders.h"
#include "tools/orbit/CalculatorDisplayMode.h"
#include "tools/orbit/OrbitCommand.h"

namespace starlume::orbit {
namespace {

nlohmann::json RunDisplay(const char* date) {
    CalculatorDisplayMode display(sl::Folders::AssetsFolder());
    const char* args[] = {"starlume-orbit", "--date", date, "--json"};
    std::ostringstream out, err;
    EXPECT_EQ(runOrbitCommand(4, args, out, err, &display), kExitOk) << err.str();
    return nlohmann::json::parse(out.str());
}

TEST(DisplayModeTool, PrintsTheCalculatorsPlacementOfEveryContentBody) {
    const nlohmann::json report = RunDisplay("2024-03-20T03:06Z");
    EXPECT_EQ(report["mode"], "display");
    std::map<std::string, std::array<double, 3>> scene;
    std::vector<std::string> names;
    for (const auto& body : report["bodies"]) {
        names.push_back(body["name"]);
        scene[body["name"]] = {body["scene"][0], body["scene"][1], body["scene"][2]};
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn",
                                               "Uranus", "Neptune", "Moon", "Halley"}));
    EXPECT_EQ(scene["Sun"], (std::array<double, 3>{0, 0, 0}));
    for (const auto& [name, p] : scene) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[2]));
        EXPECT_EQ(p[1], 0); // the display layout is flat
    }
    // Each planet circles at its start-up radius (its semi-major axis) about its orbit centre.
    const double earthCentre = 10.000142 - 9.833028;
    EXPECT_NEAR(std::hypot(scene["Earth"][0] - earthCentre, scene["Earth"][2]), 10.000142, 1e-3);
    const auto& e = scene["Earth"];
    const auto& m = scene["Moon"];
    EXPECT_NEAR(std::hypot(m[0] - e[0], m[2] - e[2]), 1.2, 0.01);
}

TEST(DisplayModeTool, TheDateMovesTheBodies) {
    const nlohmann::json march = RunDisplay("2024-03-20");
    const nlohmann::json june = RunDisplay("2024-06-20");
    EXPECT_NE(march["bodies"][3]["scene"], june["bodies"][3]["scene"]); // Earth
    EXPECT_EQ(march["bodies"][0]["scene"], june["bodies"][0]["scene"]); // the Sun
}

} // namespace
} // namespace starlume::orbit
