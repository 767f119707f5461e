// Checks of the packaged content itself: it loads cleanly, is complete, and its orbit elements
// and display strings follow the conventions the panels and the orbit calculator rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "TempAssets.h"
#include "catalogue/BodyCatalogue.h"
#include "catalogue/CardList.h"
#include "catalogue/Lookups.h"

namespace starlume {
namespace {

class PackagedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { catalogue = new BodyCatalogue(BodyCatalogue::Load(PackagedAssets())); }
    static void TearDownTestSuite() { delete catalogue; }
    static BodyCatalogue* catalogue;
};
BodyCatalogue* PackagedContent::catalogue = nullptr;

std::string Describe(const std::vector<LoadProblem>& problems) {
    std::string all;
    for (const auto& problem : problems) all += starlume::Describe(problem) + "\n";
    return all;
}

TEST_F(PackagedContent, LoadsWithoutProblemsAndIsComplete) {
    EXPECT_TRUE(catalogue->Problems().empty()) << Describe(catalogue->Problems());
    EXPECT_EQ(catalogue->PlanetFacts().size(), 8u);
    EXPECT_GE(catalogue->Moons().size(), 13u);
    EXPECT_GE(catalogue->Probes().size(), 8u);
    EXPECT_GE(catalogue->Stars().size(), 8u);
    EXPECT_GE(catalogue->Exoplanets().size(), 6u);
    EXPECT_GE(catalogue->Galaxies().size(), 6u);
    EXPECT_GE(catalogue->Comets().size(), 6u);
    EXPECT_GE(catalogue->Asteroids().size(), 6u);
    EXPECT_NE(catalogue->MoonList(), nullptr);
    EXPECT_NE(catalogue->SatelliteList(), nullptr);
    EXPECT_NE(catalogue->StarList(), nullptr);
    EXPECT_NE(catalogue->AsteroidList(), nullptr);

    std::set<std::string> moons;
    for (const auto& moon : catalogue->Moons()) moons.insert(moon->objectName);
    for (const char* name : {"Moon", "Phobos", "Deimos", "Io", "Europa", "Ganymede", "Callisto", "Titan", "Enceladus",
                             "Triton", "Titania", "Charon"})
        EXPECT_TRUE(moons.contains(name)) << name;
}

TEST_F(PackagedContent, ExplorerBodiesCoverTheSolarSystem) {
    const auto& bodies = catalogue->HeavenlyBodies();
    const std::pair<const char*, const char*> expected[] = {
        {"star", "Sun"},       {"planet", "Mercury"}, {"planet", "Venus"},  {"planet", "Earth"},
        {"planet", "Mars"},    {"planet", "Jupiter"}, {"planet", "Saturn"}, {"planet", "Uranus"},
        {"planet", "Neptune"}, {"moon", "Moon"},      {"Comet", "Halley"},
    };
    for (const auto& [tag, name] : expected) {
        SCOPED_TRACE(name);
        const auto body = FindByTagAndName(bodies, tag, name);
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->description.empty());
        EXPECT_FALSE(body->statistics.empty());
        EXPECT_FALSE(body->statsSet);
        for (const auto& layer : body->parts) EXPECT_FALSE(layer.description.empty());
    }
    const auto moon = FindByTagAndName(bodies, "moon", "Moon");
    const auto earth = FindExplorerDetails(bodies, "Earth INNER_CORE");
    ASSERT_TRUE(moon && earth);
    EXPECT_EQ(moon->satelliteOf, earth);
    EXPECT_NE(FindInteriorLayer(*earth, "inner_core"), nullptr);
}

// Ten scene units per astronomical unit, for moons about their planet too; q = a (1 - e).
TEST_F(PackagedContent, OrbitElementsUseTheSceneScale) {
    const std::pair<const char*, float> semiMajorAxes[] = {
        {"Mercury", 3.87f}, {"Earth", 10.0f}, {"Jupiter", 52.0f}, {"Neptune", 301.0f}, {"Moon", 0.0257f},
    };
    for (const auto& [name, expected] : semiMajorAxes) {
        const auto body = FindExplorerDetails(catalogue->HeavenlyBodies(), name);
        ASSERT_NE(body, nullptr) << name;
        EXPECT_NEAR(body->semiMajorAxis, expected, expected * 0.01f) << name;
    }
    for (const auto& body : catalogue->HeavenlyBodies()) {
        SCOPED_TRACE(body->objectName);
        const float fromEccentricity = body->semiMajorAxis * (1 - body->orbitalEccentricity);
        EXPECT_NEAR(body->perihelionDistance, fromEccentricity, 0.02f * body->semiMajorAxis + 1e-6f);
        EXPECT_GT(body->orbitalPeriod, 0);
    }
}

TEST_F(PackagedContent, EveryCardResolvesAndHasANarration) {
    const CardListResult cards = LoadCardList(PackagedAssets());
    EXPECT_TRUE(cards.problems.empty()) << Describe(cards.problems);
    EXPECT_TRUE(CheckCardRecords(*catalogue, cards.cards).empty())
        << Describe(CheckCardRecords(*catalogue, cards.cards));

    const std::size_t factRecords = 1 /* the Sun */ + catalogue->PlanetFacts().size() + catalogue->Moons().size() +
                                    catalogue->Probes().size() + catalogue->Stars().size() +
                                    catalogue->Exoplanets().size() + catalogue->Galaxies().size() +
                                    catalogue->Comets().size() + catalogue->Asteroids().size();
    EXPECT_EQ(cards.cards.size(), factRecords);
    std::set<std::string> names;
    for (const CardEntry& card : cards.cards) {
        SCOPED_TRACE(card.name);
        EXPECT_TRUE(names.insert(card.name).second) << "duplicate card";
        std::ifstream narration(PackagedAssets() / "narration" / (card.name + ".txt"));
        ASSERT_TRUE(narration) << "no narration";
        std::stringstream text;
        text << narration.rdbuf();
        std::size_t words = 0;
        for (std::string word; text >> word;) ++words;
        EXPECT_GE(words, 50u);
        EXPECT_LE(words, 150u);
    }
}

TEST_F(PackagedContent, ExplorerListsCoverTheirBodies) {
    ASSERT_TRUE(catalogue->MoonList() && catalogue->StarList() && catalogue->AsteroidList() &&
                catalogue->SatelliteList());
    for (const auto& moon : catalogue->Moons())
        EXPECT_NE(FindMoonData(*catalogue->MoonList(), moon->objectName), nullptr) << moon->objectName;
    for (const auto& star : catalogue->Stars())
        EXPECT_NE(FindStarData(*catalogue->StarList(), star->objectName), nullptr) << star->objectName;
    for (const auto& asteroid : catalogue->Asteroids())
        EXPECT_NE(FindAsteroidData(*catalogue->AsteroidList(), asteroid->objectName), nullptr) << asteroid->objectName;
    for (const auto& probe : catalogue->Probes()) {
        SCOPED_TRACE(probe->objectName);
        EXPECT_NE(FindSatelliteData(*catalogue->SatelliteList(), probe->objectName), nullptr);
        const auto* dimensions = FindSatelliteDimensions(*catalogue->SatelliteList(), probe->objectName);
        ASSERT_NE(dimensions, nullptr);
        for (float metres : *dimensions) EXPECT_GT(metres, 0);
    }
}

TEST_F(PackagedContent, ProbesShowEachInstrumentFromItsOwnAngle) {
    for (const auto& probe : catalogue->Probes()) {
        SCOPED_TRACE(probe->objectName);
        EXPECT_GE(probe->instruments.size(), 2u);
        std::set<std::tuple<float, float, float>> angles;
        for (const auto& instrument : probe->instruments) {
            const Vector3 a = instrument.rotationAngle;
            EXPECT_TRUE(angles.emplace(a.x, a.y, a.z).second) << instrument.instrumentName;
            for (float degrees : {a.x, a.y, a.z}) EXPECT_LE(std::fabs(degrees), 180.f);
            EXPECT_FALSE(instrument.description.empty());
        }
    }
}

TEST_F(PackagedContent, QuizPlanetListsAreParallel) {
    const auto lists = catalogue->PlanetLists();
    ASSERT_NE(lists, nullptr);
    const std::vector<std::string> order{"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    EXPECT_EQ(lists->planetNames, order);
    for (const auto* list : {&lists->planetImagesMiddle, &lists->planetNamesVO, &lists->planetImagesBottom,
                             &lists->planetGlowBlue, &lists->planetGlowRed, &lists->planetGlowGreen}) {
        ASSERT_EQ(list->size(), order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_NE((*list)[i].find(order[i]), std::string::npos) << (*list)[i];
    }
}

// A moon card appends " km" or " km/h" to these fields, so they hold the number alone.
TEST_F(PackagedContent, MoonFieldsWithAPanelUnitHoldTheNumberOnly) {
    for (const auto& moon : catalogue->Moons()) {
        SCOPED_TRACE(moon->objectName);
        for (const std::string* field :
             {&moon->meanOrbitalSpeed, &moon->orbitSize, &moon->equatorialRadius, &moon->equatorialCircumference}) {
            EXPECT_FALSE(field->empty());
            EXPECT_EQ(field->find("km"), std::string::npos) << *field;
        }
        EXPECT_NE(moon->surfaceGravity.find("m/s"), std::string::npos);
        EXPECT_NE(moon->surfaceArea.find("km"), std::string::npos);
        EXPECT_GT(moon->moonDataRadius, 0);
    }
}

} // namespace
} // namespace starlume
