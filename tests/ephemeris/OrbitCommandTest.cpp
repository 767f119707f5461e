#include "tools/orbit/OrbitCommand.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace starlume::orbit {
namespace {

struct CommandResult {
    int exitCode;
    std::string out;
    std::string err;
};

CommandResult runCommand(std::vector<const char*> args, DisplayModeProvider* display = nullptr) {
    args.insert(args.begin(), "starlume-orbit");
    std::ostringstream out, err;
    const int code = runOrbitCommand(static_cast<int>(args.size()), args.data(), out, err, display);
    return {code, out.str(), err.str()};
}

TEST(OrbitCommand, RealisticJsonListsEveryBodyWithItsScenePosition) {
    const CommandResult result = runCommand({"--date", "2024-03-20T03:06Z", "--realistic", "--json"});
    ASSERT_EQ(result.exitCode, kExitOk) << result.err;
    const nlohmann::json report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["date"], "2024-03-20T03:06:00Z");
    EXPECT_EQ(report["mode"], "realistic");
    const auto& bodies = report["bodies"];
    ASSERT_EQ(bodies.size(), 9u);
    const char* names[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Moon"};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const auto& body = bodies[i];
        EXPECT_EQ(body["name"], names[i]);
        const double lon = body["lon"], lat = body["lat"], r = body["r"];
        EXPECT_GE(lon, 0.0);
        EXPECT_LT(lon, 360.0);
        EXPECT_LT(std::abs(lat), 8.0);
        ASSERT_EQ(body["scene"].size(), 3u);
        if (i < 8) {
            // scene = (x, z, y) of the ecliptic vector, 10 units per AU
            const double rad = std::acos(-1.0) / 180.0;
            EXPECT_NEAR(body["scene"][0].get<double>(), 10 * r * std::cos(lat * rad) * std::cos(lon * rad), 1e-9);
            EXPECT_NEAR(body["scene"][1].get<double>(), 10 * r * std::sin(lat * rad), 1e-9);
            EXPECT_NEAR(body["scene"][2].get<double>(), 10 * r * std::cos(lat * rad) * std::sin(lon * rad), 1e-9);
        }
    }
    EXPECT_NEAR(bodies[2]["r"].get<double>(), 0.996, 0.002);
    EXPECT_NEAR(bodies[7]["r"].get<double>(), 29.9, 0.3);
    EXPECT_EQ(bodies[8]["centre"], "Earth");
    EXPECT_GT(bodies[8]["distance_km"].get<double>(), 356000.0);
}

TEST(OrbitCommand, RefusesMalformedDatesAndArgumentsWithExitCodeTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--date", "2024-02-30", "--realistic"}, "no such calendar date"},
        {{"--date", "20th March", "--realistic", "--json"}, "malformed date '20th March'"},
        {{"--date", "2024-03-20T03:06+01:00", "--realistic"}, "only UTC"},
        {{"--realistic"}, "--date"},
        {{"--date", "2024-03-20", "--bogus"}, "bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CommandResult result = runCommand(c.args);
        EXPECT_EQ(result.exitCode, kExitUsage);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST(OrbitCommand, DisplayModeWithoutAProviderIsReportedAsUnavailable) {
    const CommandResult result = runCommand({"--date", "2024-03-20", "--json"});
    EXPECT_EQ(result.exitCode, kExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("display mode is not available"), std::string::npos);
}

TEST(OrbitCommand, DisplayModeUsesTheProviderItIsGiven) {
    struct FixedLayout : DisplayModeProvider {
        ephemeris::CivilDateTime asked;
        std::vector<DisplayBody> placeBodies(const ephemeris::CivilDateTime& date) override {
            asked = date;
            return {{"Earth", {1, 0, 2}}, {"Mars", {-3, 0, 0.5}}};
        }
    } layout;
    const CommandResult result = runCommand({"--date", "2031-07-04T10:15", "--json"}, &layout);
    ASSERT_EQ(result.exitCode, kExitOk) << result.err;
    EXPECT_EQ(layout.asked, (ephemeris::CivilDateTime{2031, 7, 4, 10, 15, 0.0}));
    const nlohmann::json report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["mode"], "display");
    EXPECT_EQ(report["bodies"][1]["name"], "Mars");
    EXPECT_EQ(report["bodies"][1]["scene"], nlohmann::json::array({-3.0, 0.0, 0.5}));
}

TEST(OrbitCommand, HelpExplainsTheOptionsAndSucceeds) {
    const CommandResult result = runCommand({"--help"});
    EXPECT_EQ(result.exitCode, kExitOk);
    for (const char* word : {"--date", "--realistic", "--json", "J2000"})
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
}

} // namespace
} // namespace starlume::orbit
