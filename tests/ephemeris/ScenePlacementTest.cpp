#include "catalogue/ephemeris/ScenePlacement.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "catalogue/ephemeris/Planets.h"
#include "catalogue/ephemeris/SolarSystemSnapshot.h"

namespace starlume::ephemeris {
namespace {

void expectScene(const SceneVector& actual, const SceneVector& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(ScenePlacement, EclipticAxesLandOnSceneAxesWithNorthUp) {
    struct Case {
        const char* name;
        EclipticVector ecliptic;
        SceneVector scene;
    };
    const Case cases[] = {
        {"equinox direction", {1, 0, 0}, {10, 0, 0}},
        {"90 degrees east", {0, 1, 0}, {0, 0, 10}},
        {"ecliptic north", {0, 0, 1}, {0, 10, 0}},
        {"south and west", {0.5, -2, -0.25}, {5, -2.5, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectScene(sceneFromHeliocentric(c.ecliptic), c.scene);
    }
}

TEST(ScenePlacement, PlanetsCirculateAnticlockwiseSeenFromAbove) {
    // In the Y-up left-handed scene seen from +Y, +X points right and +Z up the screen, so the
    // anticlockwise motion of every planet seen from ecliptic north turns X towards Z.
    const double start = 2460000.5;
    for (Planet planet : kPlanets) {
        SCOPED_TRACE(planetName(planet));
        const auto sceneAngle = [&](double jd) {
            const EclipticPosition p = heliocentricPosition(planet, Instant::fromTerrestrialJulianDay(jd));
            const SceneVector s = sceneFromHeliocentric(toRectangular(p));
            return std::atan2(s.z, s.x);
        };
        const double turned = std::remainder(sceneAngle(start + 20) - sceneAngle(start), 2 * std::numbers::pi);
        EXPECT_GT(turned, 0.0);
    }
}

TEST(ScenePlacement, MoonKeepsItsTrueDirectionAtTheVisibleDistanceFromEarth) {
    const SceneVector earth{5, 1, -3};
    struct Case {
        const char* name;
        EclipticPosition moon;
        SceneVector offset;
    };
    const Case cases[] = {
        {"towards the equinox", {0, 0, 384400}, {1.2, 0, 0}},
        {"90 degrees east, far", {90, 0, 406000}, {0, 0, 1.2}},
        {"at the north pole, near", {17, 90, 356500}, {0, 1.2, 0}},
        {"180 degrees, 30 south", {180, -30, 380000}, {-1.2 * std::sqrt(0.75), -0.6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectScene(moonScenePosition(earth, c.moon),
                    {earth.x + c.offset.x, earth.y + c.offset.y, earth.z + c.offset.z});
    }
}

TEST(ScenePlacement, RealisticSnapshotPlacesPlanetsByDistanceAndTheMoonNextToEarth) {
    const auto bodies = realisticPlacements(Instant::fromUtc({2000, 3, 20, 7, 35}));
    ASSERT_EQ(bodies.size(), 9u);
    for (std::size_t i = 0; i < kPlanets.size(); ++i) {
        SCOPED_TRACE(bodies[i].name);
        EXPECT_EQ(bodies[i].name, planetName(kPlanets[i]));
        EXPECT_EQ(bodies[i].centre, "Sun");
        const SceneVector& s = bodies[i].scene;
        EXPECT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), kSceneUnitsPerAu * bodies[i].position.distance, 1e-9);
    }
    const BodyPlacement& earth = bodies[2];
    const BodyPlacement& moon = bodies[8];
    EXPECT_EQ(moon.name, "Moon");
    EXPECT_EQ(moon.centre, "Earth");
    const double dx = moon.scene.x - earth.scene.x, dy = moon.scene.y - earth.scene.y,
                 dz = moon.scene.z - earth.scene.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), kMoonSceneDistance, 1e-9);
    // At the March equinox of 2000 the Sun stood at longitude 0 as seen from the Earth, so the
    // Earth itself was at heliocentric longitude 180: on the scene's -X axis.
    EXPECT_NEAR(earth.position.longitudeDeg, 180.0, 0.02);
    EXPECT_LT(earth.scene.x, -9.9);
}

} // namespace
} // namespace starlume::ephemeris
