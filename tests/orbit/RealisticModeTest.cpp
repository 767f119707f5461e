#include <cmath>

#include "OrbitFixture.h"
#include "catalogue/ephemeris/CometOrbit.h"
#include "catalogue/ephemeris/Moon.h"
#include "catalogue/ephemeris/Planets.h"
#include "catalogue/ephemeris/ScenePlacement.h"
#include "catalogue/orbit/KnownComets.h"

namespace starlume::testing {
namespace {

using Type = HeavenlyObjectType;

sl::Vector3 Scene(const ephemeris::SceneVector& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

class RealisticMode : public OrbitFixture {
protected:
    sl::Transform* earth = Body("Earth", "Planet", {10, 0, 0});
    sl::Transform* moon = Body("Moon", "Moon", {11, 0, 0});
    sl::Transform* halley = Body("Halley", "Comet", {170, 0, 0});
    sl::Transform* vulcan = Body("Vulcan", "Planet", {2, 0, 0});
    Record earthRecord = MakeRecord(Type::PLANET, "Earth", 365.256f, 0.0167f, 10);
    Record vulcanRecord = MakeRecord(Type::PLANET, "Vulcan", 20, 0, 2.5f);
    OrbitCalculator* calculator = nullptr;

    // The calendar in a zone one hour ahead of UTC.
    void Start(const LocalDateTime& local) {
        calculator = Calculator({sunBody, earth, moon, halley, vulcan},
                                {MakeRecord(Type::STAR, "Sun", 1e9f, 0, 0), earthRecord,
                                 MakeRecord(Type::MOON, "Moon", 27.3f, 0.05f, 0.0257f, earthRecord),
                                 MakeRecord(Type::COMET, "Halley", 27510, 0.967f, 178.3f), vulcanRecord});
        calculator->realistic = true;
        calculator->utcOffsetMinutes = [](const LocalDateTime&) { return 60; };
        StartAndActivate(calculator);
        calculator->SetCalendar(local);
    }
};

TEST_F(RealisticMode, PlanetsStandAtTheirTrueHeliocentricPositionsForTheUtcInstant) {
    Start({2024, 3, 20, 4, 6}); // 03:06 UTC, the March equinox
    const auto instant = ephemeris::Instant::fromUtc({2024, 3, 20, 3, 6, 0.0});
    const auto expected = ephemeris::sceneFromHeliocentric(
        ephemeris::toRectangular(ephemeris::heliocentricPosition(ephemeris::Planet::Earth, instant)));
    EXPECT_TRUE(Near(earth->position(), Scene(expected), 1e-4f));
    // At the equinox the Earth stands at longitude 180 degrees of the equinox of date, about 0.996 AU
    // out; on the J2000 ecliptic that is 0.335 degrees less (the precession since 2000): just off
    // the scene's -X axis towards +Z.
    EXPECT_NEAR(earth->position().x, -9.96f, 0.01f);
    EXPECT_NEAR(earth->position().z, 9.96f * std::sin(0.335f * 3.14159265f / 180), 0.01f);
    EXPECT_EQ(sunBody->position(), sl::Vector3::Zero());
}

TEST_F(RealisticMode, TheMoonKeepsItsTrueDirectionAtAVisibleDistanceFromTheEarthBody) {
    Start({2024, 3, 20, 4, 6});
    const auto instant = ephemeris::Instant::fromUtc({2024, 3, 20, 3, 6, 0.0});
    const ephemeris::EclipticPosition direction = ephemeris::moonGeocentricPosition(instant);
    const sl::Vector3 offset = moon->position() - earth->position();
    EXPECT_NEAR(offset.Magnitude(), ephemeris::kMoonSceneDistance, 1e-4);
    const auto unit = ephemeris::toRectangular({direction.longitudeDeg, direction.latitudeDeg, 1.0});
    EXPECT_TRUE(Near(offset.Normalized(), {float(unit.x), float(unit.z), float(unit.y)}, 1e-4f));
}

TEST_F(RealisticMode, HalleyFollowsItsOrbitalElements) {
    Start({1986, 2, 9, 12, 0}); // the 1986 perihelion
    EXPECT_NEAR(halley->position().Magnitude(), 5.86f, 0.1f);
    const auto instant = ephemeris::Instant::fromUtc({1986, 2, 9, 11, 0, 0.0});
    const auto expected = ephemeris::sceneFromHeliocentric(
        ephemeris::toRectangular(ephemeris::cometHeliocentricPosition(*FindCometElements("Halley"), instant)));
    EXPECT_TRUE(Near(halley->position(), Scene(expected), 1e-3f));
    calculator->SetCalendar({2023, 12, 9, 0, 0}); // near aphelion, beyond Neptune
    EXPECT_NEAR(halley->position().Magnitude(), 351, 3);
}

TEST_F(RealisticMode, ABodyWithoutATruePositionCirclesAtItsSemiMajorAxis) {
    Start({2024, 3, 20, 4, 6});
    EXPECT_NEAR(vulcan->position().Magnitude(), 2.5f, 1e-3f);
    EXPECT_EQ(vulcan->position().y, 0);
}

} // namespace
} // namespace starlume::testing
