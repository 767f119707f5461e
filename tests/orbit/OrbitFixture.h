#pragma once
// A small hand-made solar system for the calculator's tests: records built in code, bodies placed
// by the test, a clock the test sets, and UTC as the local zone.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/orbit/OrbitCalculator.h"
#include "catalogue/orbit/SolarSystemBodies.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

namespace starlume::ephemeris {
inline void PrintTo(const CivilDateTime& t, std::ostream* os) { *os << FormatLocalDateTime(t); }
} // namespace starlume::ephemeris

namespace starlume::testing {

using Record = std::shared_ptr<SO_HeavenlyBody_Details>;

inline Record MakeRecord(HeavenlyObjectType type, std::string name, float orbitalPeriod, float eccentricity = 0,
                         float semiMajorAxis = 10, Record parent = nullptr) {
    auto record = std::make_shared<SO_HeavenlyBody_Details>();
    record->type = type;
    record->objectName = std::move(name);
    record->orbitalPeriod = orbitalPeriod;
    record->orbitalEccentricity = eccentricity;
    record->semiMajorAxis = semiMajorAxis;
    record->perihelionDistance = semiMajorAxis; // centred orbits unless a test says otherwise
    record->rotationPeriod = 1;
    record->satelliteOf = std::move(parent);
    return record;
}

class OrbitFixture : public ::testing::Test {
protected:
    sl::TestWorld world;
    LocalDateTime clock{2024, 3, 20, 10, 15, 30.0};
    sl::Transform* sunBody = nullptr;

    OrbitFixture() { sunBody = Body("Sun", "Star", {0, 0, 0}); }

    sl::Transform* Body(const std::string& name, const std::string& tag, sl::Vector3 position) {
        sl::GameObject* go = sl::GameObject::CreateIn(*world.scene, name);
        go->SetTag(tag);
        go->transform()->SetPosition(position);
        return go->transform();
    }

    // A calculator over the given bodies (the sun is added first) and records; not started yet.
    OrbitCalculator* Calculator(const std::vector<sl::Transform*>& bodies, const std::vector<Record>& records,
                                const std::string& name = "Orbit Calculator") {
        auto* calculator = sl::GameObject::CreateIn(*world.scene, name)->AddComponent<OrbitCalculator>();
        calculator->sun = sl::Ref<sl::Transform>(sunBody);
        for (sl::Transform* body : bodies) calculator->objectBodies.emplace_back(body);
        calculator->objectStats = records;
        calculator->deviceClock = [this] { return clock; };
        calculator->utcOffsetMinutes = [](const LocalDateTime&) { return 0; };
        return calculator;
    }

    // Starts the calculator (one frame) and switches it on.
    void StartAndActivate(OrbitCalculator* calculator) {
        world.Step();
        calculator->ActivateCalculator(true);
    }
};

inline ::testing::AssertionResult Near(sl::Vector3 actual, sl::Vector3 expected, float tolerance) {
    if (sl::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline std::string Minute(const LocalDateTime& t) { return FormatLocalDateTime(t); }

} // namespace starlume::testing
