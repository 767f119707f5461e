#include <gtest/gtest.h>

#include "catalogue/Lookups.h"

namespace starlume {
namespace {

std::shared_ptr<SO_HeavenlyBody_Details> Body(HeavenlyObjectType type, std::string name, std::string title = {}) {
    auto body = std::make_shared<SO_HeavenlyBody_Details>();
    body->type = type;
    body->objectName = std::move(name);
    body->textTitle = std::move(title);
    return body;
}

TEST(FindByTagAndName, LastMatchWinsTagIgnoresCaseNameDoesNot) {
    const HeavenlyBodyList records{
        Body(HeavenlyObjectType::PLANET, "Earth", "first"),
        Body(HeavenlyObjectType::MOON, "Earth", "a moon of that name"),
        Body(HeavenlyObjectType::PLANET, "Earth", "last"),
        Body(HeavenlyObjectType::COMET, "Halley"),
    };
    struct Case {
        const char* tag;
        const char* name;
        const char* expectedTitle; // null: no match
    } cases[] = {
        {"Planet", "Earth", "last"},  {"PLANET", "Earth", "last"}, {"moon", "Earth", "a moon of that name"},
        {"Planet", "earth", nullptr}, {"Star", "Earth", nullptr},  {"Comet", "Halley", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.name);
        auto found = FindByTagAndName(records, c.tag, c.name);
        if (!c.expectedTitle) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->textTitle, c.expectedTitle);
    }
}

TEST(FindExplorerDetails, FirstRecordNamedByTheFirstWord) {
    const HeavenlyBodyList records{
        Body(HeavenlyObjectType::PLANET, "Earth", "first"),
        Body(HeavenlyObjectType::PLANET, "Earth", "second"),
        Body(HeavenlyObjectType::PLANET, "Mars"),
    };
    EXPECT_EQ(FindExplorerDetails(records, "Earth")->textTitle, "first");
    EXPECT_EQ(FindExplorerDetails(records, "Earth INNER_CORE")->textTitle, "first");
    EXPECT_EQ(FindExplorerDetails(records, "Mars CRUST")->objectName, "Mars");
    EXPECT_EQ(FindExplorerDetails(records, "EarthINNER_CORE"), nullptr);
    EXPECT_EQ(FindExplorerDetails(records, " Earth"), nullptr);
}

TEST(FindInteriorLayer, ComparesPartNamesInCapitals) {
    SO_HeavenlyBody_Details earth;
    earth.parts = {{Part::CRUST, "rock"}, {Part::INNER_CORE, "iron"}, {Part::INNER_CORE, "again"}};
    ASSERT_NE(FindInteriorLayer(earth, "inner_core"), nullptr);
    EXPECT_EQ(FindInteriorLayer(earth, "inner_core")->description, "iron");
    EXPECT_EQ(FindInteriorLayer(earth, "Crust")->description, "rock");
    EXPECT_EQ(FindInteriorLayer(earth, "MANTLE"), nullptr);
    EXPECT_EQ(FindInteriorLayer(earth, "INNER CORE"), nullptr);
}

TEST(ExplorerLists, FirstElementContainingTheNameCaseSensitive) {
    Data_Moons moons{{{"Moon of Earth", "first"}, {"Moon", "exact but later"}, {"Phobos", "p"}}};
    EXPECT_EQ(FindMoonData(moons, "Moon")->description, "first");
    EXPECT_EQ(FindMoonData(moons, "of Ea")->description, "first");
    EXPECT_EQ(FindMoonData(moons, "moon"), nullptr);
    EXPECT_EQ(FindMoonData(moons, "Deimos"), nullptr);

    Data_Stars stars{{{"Alpha Centauri A", "G2V", "a"}, {"Proxima Centauri", "M5.5Ve", "p"}}};
    EXPECT_EQ(FindStarData(stars, "Centauri")->description, "a");
    Data_Asteroids asteroids{{{"4 Vesta", "V-type", "v"}}};
    EXPECT_EQ(FindAsteroidData(asteroids, "Vesta")->description, "v");
}

TEST(ExplorerLists, SatelliteTextsBySubstringDimensionsByExactName) {
    Data_Satellites probes{{
        {"Voyager 1 and 2", {1, 1, 1}, 0, "both"},
        {"Voyager 1", {3.7f, 1.8f, 3.7f}, 3.7f, "one"},
    }};
    EXPECT_EQ(FindSatelliteData(probes, "Voyager 1")->description, "both");
    const auto* dimensions = FindSatelliteDimensions(probes, "Voyager 1");
    ASSERT_NE(dimensions, nullptr);
    EXPECT_EQ((*dimensions)[0], 3.7f);
    EXPECT_EQ((*dimensions)[2], 3.7f);
    EXPECT_EQ(FindSatelliteDimensions(probes, "Voyager"), nullptr);
}

} // namespace
} // namespace starlume
