#include <cmath>

#include <gtest/gtest.h>

#include "catalogue/orbit/OrbitCalculator.h"
#include "catalogue/orbit/OrbitTestScene.h"
#include "engine/core/Scene.h"
#include "engine/fields/FieldQuery.h"
#include "engine/testing/Props.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"

namespace starlume {
namespace {

OrbitCalculator* LoadOrbitScene(sl::TestWorld& world, LocalDateTime now) {
    world.scenes().LoadScene(kOrbitTestSceneName);
    auto* calculator = world.scenes().FindObjectOfType<OrbitCalculator>();
    calculator->deviceClock = [now] { return now; };
    calculator->utcOffsetMinutes = [](const LocalDateTime&) { return 0; };
    world.Step();
    return calculator;
}

TEST(OrbitTestScene, KeyOneSwitchesTheContentSolarSystemOnAndEveryBodyMoves) {
    sl::TestWorld world;
    world.scenes().Register(kOrbitTestSceneName, 0, BuildOrbitTestScene);
    OrbitCalculator* calculator = LoadOrbitScene(world, {2024, 3, 20, 10, 15, 0.0});
    ASSERT_EQ(calculator->heavenlyObjects.size(), 11u); // the Sun, eight planets, the Moon, Halley
    std::vector<sl::Vector3> startPositions;
    for (const auto& entry : calculator->heavenlyObjects) {
        ASSERT_TRUE(entry.stats) << entry.objectBody->gameObject()->name();
        startPositions.push_back(entry.objectBody->position());
    }

    world.Key("1");
    ASSERT_TRUE(calculator->activated);
    for (const auto& panel : calculator->panels)
        EXPECT_EQ(panel->GetComponent<sl::Canvas>()->enabled(), panel->name() == "Preface") << panel->name();
    for (std::size_t i = 0; i < calculator->heavenlyObjects.size(); ++i) {
        const auto& entry = calculator->heavenlyObjects[i];
        const sl::Vector3 p = entry.objectBody->position();
        SCOPED_TRACE(entry.stats->objectName);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        if (entry.stats->type != HeavenlyObjectType::STAR) {
            EXPECT_NE(p, startPositions[i]);
        }
    }
    const sl::Transform* earth = calculator->heavenlyObjects[3].objectBody.get();
    const sl::Transform* moon = calculator->heavenlyObjects[9].objectBody.get();
    ASSERT_EQ(moon->gameObject()->name(), "Moon");
    EXPECT_NEAR(sl::Vector3::Distance(moon->position(), earth->position()), 1.2f, 0.01f);

    // Every field of the calculator and its cells shows in the scene dump with a real value.
    const nlohmann::json fields = sl::InspectToJson(*calculator);
    EXPECT_EQ(fields["targetDate"], "2024-03-20 10:15");
    EXPECT_EQ(fields["heavenlyObjects"][9]["stats"], "Moon");
    EXPECT_EQ(fields["objectStats"].size(), 11u);
    EXPECT_EQ(sl::DumpScenes().dump().find("<value>"), std::string::npos);
}

TEST(OrbitTestScene, LoadingTheSceneAgainKeepsTheDerivedOrbitFields) {
    sl::TestWorld world;
    world.scenes().Register(kOrbitTestSceneName, 0, BuildOrbitTestScene);
    OrbitCalculator* calculator = LoadOrbitScene(world, {2024, 3, 20, 10, 15, 0.0});
    const auto earth = calculator->heavenlyObjects[3].stats;
    ASSERT_EQ(earth->objectName, "Earth");
    ASSERT_TRUE(earth->statsSet);
    const Vector3 derivedCentre = earth->orbitCenter;
    const float derivedMinor = earth->semiMinorAxis;
    earth->semiMinorAxis = 1234; // a value a second derivation would overwrite

    calculator = LoadOrbitScene(world, {2024, 3, 20, 10, 15, 0.0});
    EXPECT_EQ(calculator->heavenlyObjects[3].stats, earth); // the same shared record
    EXPECT_FLOAT_EQ(earth->semiMinorAxis, 1234);
    EXPECT_EQ(earth->orbitCenter, derivedCentre);
    earth->semiMinorAxis = derivedMinor;
}

} // namespace
} // namespace starlume
