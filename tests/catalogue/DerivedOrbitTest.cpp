#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/records/HeavenlyBody.h"

namespace starlume {
namespace {

struct OrbitCase {
    const char* name;
    float semiMajorAxis, perihelion, rotationPeriod;
    float centre, semiMinor, rotationSpeed;
};

TEST(DerivedOrbitFields, FollowFromTheAuthoredElements) {
    const OrbitCase cases[] = {
        {"circular orbit: q equals a", 10.f, 10.f, 2.f, 0.f, 10.f, 0.5f},
        {"ellipse: c = a - q, b = sqrt(a^2 - c^2)", 5.f, 2.f, 0.25f, 3.f, 4.f, 4.f},
        {"retrograde spin keeps its sign", 7.f, 7.f, -4.f, 0.f, 7.f, -0.25f},
        {"a body at the focus", 0.f, 0.f, 25.f, 0.f, 0.f, 0.04f},
        {"zero rotation period gives no spin, not infinity", 1.f, 1.f, 0.f, 0.f, 1.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SO_HeavenlyBody_Details body;
        body.semiMajorAxis = c.semiMajorAxis;
        body.perihelionDistance = c.perihelion;
        body.rotationPeriod = c.rotationPeriod;
        SO_HeavenlyBody_Details::CalculateStats(body);
        EXPECT_TRUE(body.statsSet);
        EXPECT_FLOAT_EQ(body.orbitCenter.x, c.centre);
        EXPECT_EQ(body.orbitCenter.y, 0.f);
        EXPECT_EQ(body.orbitCenter.z, 0.f);
        EXPECT_FLOAT_EQ(body.semiMinorAxis, c.semiMinor);
        EXPECT_FLOAT_EQ(body.rotationSpeed, c.rotationSpeed);
        EXPECT_TRUE(std::isfinite(body.rotationSpeed));
    }
}

TEST(DerivedOrbitFields, AreWorkedOutOnceAndAuthoredValuesAreKept) {
    SO_HeavenlyBody_Details authored;
    authored.semiMajorAxis = 10;
    authored.perihelionDistance = 5;
    authored.rotationPeriod = 1;
    authored.statsSet = true;
    authored.semiMinorAxis = 123;
    authored.orbitCenter = {1, 2, 3};
    authored.rotationSpeed = 9;
    SO_HeavenlyBody_Details::CalculateStats(authored);
    EXPECT_EQ(authored.semiMinorAxis, 123);
    EXPECT_EQ(authored.orbitCenter, (Vector3{1, 2, 3}));
    EXPECT_EQ(authored.rotationSpeed, 9);

    SO_HeavenlyBody_Details derived;
    derived.semiMajorAxis = 5;
    derived.perihelionDistance = 2;
    derived.rotationPeriod = 1;
    SO_HeavenlyBody_Details::CalculateStats(derived);
    derived.semiMajorAxis = 50; // a later change is not re-derived within the run
    SO_HeavenlyBody_Details::CalculateStats(derived);
    EXPECT_FLOAT_EQ(derived.semiMinorAxis, 4.f);
}

} // namespace
} // namespace starlume
