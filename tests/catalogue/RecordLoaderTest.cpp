#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempAssets.h"
#include "catalogue/BodyCatalogue.h"

namespace starlume {
namespace {

using nlohmann::json;

json PlanetRecord(const std::string& name) {
    return {
        {"kind", "heavenlyBody"},
        {"type", "PLANET"},
        {"objectName", name},
        {"textTitle", name},
        {"description", "d"},
        {"statistics", "s"},
        {"lightness", 1},
        {"symbol", "symbols/" + name},
        {"parts", json::array({{{"part", "CRUST"}, {"description", "rock"}}})},
        {"satelliteOf", nullptr},
        {"rotationTilt", 23.44},
        {"rotationPeriod", 0.997},
        {"orbitalPeriod", 365.256},
        {"perihelionDistance", 9.833},
        {"semiMajorAxis", 10.0},
        {"orbitalEccentricity", 0.0167},
    };
}

json MoonOf(const std::string& name, const std::string& parent) {
    json moon = PlanetRecord(name);
    moon["type"] = "MOON";
    moon["satelliteOf"] = parent;
    return moon;
}

json ProbeRecord(const std::string& name) {
    json instrument = {{"instrumentName", "Camera"},
                       {"rotationAngle", {{"x", 0}, {"y", 90}, {"z", 0}}},
                       {"signalPosition", {{"x", 0}, {"y", 1}, {"z", 0}}},
                       {"description", "takes pictures"}};
    return {{"kind", "probe"},
            {"objectName", name},
            {"spacecraftPlanets", "Jupiter"},
            {"description", "d"},
            {"spacecraftMass", "825 kg"},
            {"spacecraftMassNet", "722 kg"},
            {"spacecraftDimensions", "3.7 m"},
            {"spacecraftDimensionsDeployed", "13 m"},
            {"spacecraftPowerSource", "RTG"},
            {"spacecraftMaxPower", "470 W"},
            {"height", "3.7 m"},
            {"instruments", json::array({instrument})}};
}

// A folder with three good records that every damaged file must leave untouched.
class RecordLoader : public ::testing::Test {
protected:
    void SetUp() override {
        json earth = PlanetRecord("Earth");
        earth["description"] = std::string(100, '['); // brackets in a string are not nesting
        assets.Write("records/bodies/earth.json", earth.dump());
        assets.Write("records/bodies/moon.json", MoonOf("Moon", "Earth").dump());
        assets.Write("records/probes/voyager.json", ProbeRecord("Voyager 1").dump());
    }

    void ExpectGoodRecordsKept(const BodyCatalogue& catalogue) {
        ASSERT_EQ(catalogue.Probes().size(), 1u);
        auto earth = catalogue.RecordAt("records/bodies/earth.json");
        auto moon = catalogue.RecordAt("records/bodies/moon.json");
        ASSERT_TRUE(earth && moon);
        const auto& moonBody = std::get<std::shared_ptr<SO_HeavenlyBody_Details>>(*moon);
        EXPECT_EQ(moonBody->satelliteOf, std::get<std::shared_ptr<SO_HeavenlyBody_Details>>(*earth));
    }

    TempAssets assets;
};

TEST_F(RecordLoader, LoadsGoodRecordsWithSharedParents) {
    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    EXPECT_TRUE(catalogue.Problems().empty());
    ExpectGoodRecordsKept(catalogue);
    EXPECT_EQ(catalogue.HeavenlyBodies().size(), 2u);
    const auto& probe = *catalogue.Probes().front();
    EXPECT_FALSE(probe.destination.has_value());
    ASSERT_EQ(probe.instruments.size(), 1u);
    EXPECT_EQ(probe.instruments[0].rotationAngle, (Vector3{0, 90, 0}));
    EXPECT_FALSE(catalogue.HeavenlyBodies().front()->statsSet);
}

TEST_F(RecordLoader, EachBadFieldIsOneProblemAndLeavesOnlyThatRecordOut) {
    struct Case {
        const char* name;
        json record;
        const char* body;
        const char* field;
    };
    auto planet = [](auto change) {
        json record = PlanetRecord("Vesta");
        change(record);
        return record;
    };
    auto probe = [](auto change) {
        json record = ProbeRecord("Juno");
        change(record);
        return record;
    };
    const Case cases[] = {
        {"missing field", planet([](json& r) { r.erase("statistics"); }), "Vesta", "statistics"},
        {"mistyped number", planet([](json& r) { r["lightness"] = "bright"; }), "Vesta", "lightness"},
        {"mistyped string", planet([](json& r) { r["description"] = 7; }), "Vesta", "description"},
        {"null for a required string", planet([](json& r) { r["symbol"] = nullptr; }), "Vesta", "symbol"},
        {"unknown type", planet([](json& r) { r["type"] = "PLANETOID"; }), "Vesta", "type"},
        {"type in lower case", planet([](json& r) { r["type"] = "planet"; }), "Vesta", "type"},
        {"unknown layer", planet([](json& r) { r["parts"][0]["part"] = "LAVA"; }), "Vesta", "parts[0].part"},
        {"layer not an object", planet([](json& r) { r["parts"][0] = "CRUST"; }), "Vesta", "parts[0]"},
        {"parent that does not exist", planet([](json& r) { r["satelliteOf"] = "Nibiru"; }), "Vesta", "satelliteOf"},
        {"parent is itself", planet([](json& r) { r["satelliteOf"] = "Vesta"; }), "Vesta", "satelliteOf"},
        {"unknown field", planet([](json& r) { r["colour"] = "grey"; }), "Vesta", "colour"},
        {"string over the limit", planet([](json& r) { r["description"] = std::string(70 * 1024, 'x'); }), "Vesta",
         "description"},
        {"number beyond float range", planet([](json& r) { r["semiMajorAxis"] = 1e39; }), "Vesta", "semiMajorAxis"},
        {"zero orbital period", planet([](json& r) { r["orbitalPeriod"] = 0; }), "Vesta", "orbitalPeriod"},
        {"zero rotation period", planet([](json& r) { r["rotationPeriod"] = 0; }), "Vesta", "rotationPeriod"},
        {"eccentricity of an open orbit", planet([](json& r) { r["orbitalEccentricity"] = 1.2; }), "Vesta",
         "orbitalEccentricity"},
        {"statsSet true without all derived fields", planet([](json& r) {
             r["statsSet"] = true;
             r["rotationSpeed"] = 1.0;
             r["semiMinorAxis"] = 9.9;
         }),
         "Vesta", "orbitCenter"},
        {"statsSet not a bool", planet([](json& r) { r["statsSet"] = "yes"; }), "Vesta", "statsSet"},
        {"unknown kind", planet([](json& r) { r["kind"] = "planetoid"; }), "Vesta", "kind"},
        {"missing kind", planet([](json& r) { r.erase("kind"); }), "Vesta", "kind"},
        {"instrument angle incomplete", probe([](json& r) { r["instruments"][0]["rotationAngle"].erase("y"); }), "Juno",
         "instruments[0].rotationAngle.y"},
        {"destination not a string", probe([](json& r) { r["destination"] = 5; }), "Juno", "destination"},
        {"instruments not an array", probe([](json& r) { r["instruments"] = "camera"; }), "Juno", "instruments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Write("records/bad.json", c.record.dump());
        const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
        ASSERT_EQ(catalogue.Problems().size(), 1u) << Describe(catalogue.Problems().back());
        const LoadProblem& problem = catalogue.Problems().front();
        EXPECT_EQ(problem.file, "records/bad.json");
        EXPECT_EQ(problem.body, c.body);
        EXPECT_EQ(problem.field, c.field);
        EXPECT_EQ(catalogue.RecordAt("records/bad.json"), nullptr);
        ExpectGoodRecordsKept(catalogue);
    }
}

TEST_F(RecordLoader, DamagedFilesAreReportedAndSkipped) {
    std::string deep(5000, '[');
    deep += std::string(5000, ']');
    const std::string bigButValid = "{\"kind\": \"moon\", \"objectName\": \"" + std::string(5 << 20, 'x') + "\"}";
    const std::pair<const char*, std::string> cases[] = {
        {"malformed JSON", "{\"kind\": \"heavenlyBody\", "},
        {"empty file", ""},
        {"not an object", "[1, 2, 3]"},
        {"hostile nesting", deep},
        {"file over the size limit", bigButValid},
        {"binary garbage", std::string("\xff\xfe\x00\x01garbage", 12)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        assets.Write("records/bad.json", text);
        const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
        ASSERT_EQ(catalogue.Problems().size(), 1u);
        EXPECT_EQ(catalogue.Problems()[0].file, "records/bad.json");
        EXPECT_EQ(catalogue.Problems()[0].field, "");
        ExpectGoodRecordsKept(catalogue);
    }
}

TEST_F(RecordLoader, EveryTruncationOfAGoodFileIsRefusedCleanly) {
    const std::string text = ProbeRecord("Juno").dump();
    for (std::size_t length = 0; length < text.size(); length += 7) {
        assets.Write("records/bad.json", text.substr(0, length));
        const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
        ASSERT_EQ(catalogue.Problems().size(), 1u) << length;
        EXPECT_EQ(catalogue.Probes().size(), 1u);
    }
}

TEST_F(RecordLoader, ARecordWhoseParentIsLeftOutGoesWithIt) {
    json brokenMars = PlanetRecord("Mars");
    brokenMars.erase("textTitle");
    assets.Write("records/bodies/mars.json", brokenMars.dump());
    assets.Write("records/bodies/phobos.json", MoonOf("Phobos", "Mars").dump());
    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    ASSERT_EQ(catalogue.Problems().size(), 2u);
    EXPECT_EQ(catalogue.Problems()[0].field, "textTitle");
    EXPECT_EQ(catalogue.Problems()[1].body, "Phobos");
    EXPECT_EQ(catalogue.Problems()[1].field, "satelliteOf");
    EXPECT_EQ(catalogue.HeavenlyBodies().size(), 2u);
    ExpectGoodRecordsKept(catalogue);
}

TEST_F(RecordLoader, ALoopOfParentsIsRefused) {
    assets.Write("records/bodies/a.json", MoonOf("A", "B").dump());
    assets.Write("records/bodies/b.json", MoonOf("B", "A").dump());
    assets.Write("records/bodies/c.json", MoonOf("C", "A").dump());
    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    ASSERT_EQ(catalogue.Problems().size(), 3u);
    for (const auto& problem : catalogue.Problems()) EXPECT_EQ(problem.field, "satelliteOf");
    EXPECT_EQ(catalogue.HeavenlyBodies().size(), 2u);
    ExpectGoodRecordsKept(catalogue);
}

TEST_F(RecordLoader, ListsAreSingleAndParallel) {
    const json moons = {{"kind", "moonList"}, {"moons", json::array({{{"name", "Moon"}, {"description", "ours"}}})}};
    assets.Write("records/lists/a-moons.json", moons.dump());
    assets.Write("records/lists/b-moons.json", moons.dump());
    json planets = {{"kind", "planetLists"}};
    for (const char* list : {"planetNames", "planetImagesMiddle", "planetNamesVO", "planetImagesBottom",
                             "planetGlowBlue", "planetGlowRed", "planetGlowGreen"})
        planets[list] = json::array({"Mercury", "Venus"});
    planets["planetGlowRed"] = json::array({"Mercury"});
    assets.Write("records/lists/planets.json", planets.dump());

    const BodyCatalogue catalogue = BodyCatalogue::Load(assets.Root());
    ASSERT_EQ(catalogue.Problems().size(), 2u);
    EXPECT_EQ(catalogue.Problems()[0].file, "records/lists/b-moons.json");
    EXPECT_EQ(catalogue.Problems()[0].body, "Data_Moons");
    EXPECT_EQ(catalogue.Problems()[1].body, "Planets");
    EXPECT_EQ(catalogue.Problems()[1].field, "planetGlowRed");
    ASSERT_NE(catalogue.MoonList(), nullptr);
    EXPECT_EQ(catalogue.MoonList()->moons.at(0).description, "ours");
    EXPECT_EQ(catalogue.PlanetLists(), nullptr);
}

TEST(RecordLoaderFolder, AMissingRecordFolderIsOneProblem) {
    TempAssets empty;
    const BodyCatalogue catalogue = BodyCatalogue::Load(empty.Root());
    ASSERT_EQ(catalogue.Problems().size(), 1u);
    EXPECT_EQ(catalogue.Problems()[0].file, "records");
}

} // namespace
} // namespace starlume
