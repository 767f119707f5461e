// Placing the bodies for the simulated time.
#include <cmath>

#include "catalogue/ephemeris/Instant.h"
#include "catalogue/orbit/OrbitCalculator.h"
#include "engine/core/GameObject.h"

namespace starlume {

namespace {

// Sine and cosine of a single-precision angle as the display layout has always computed them:
// in double precision, rounded back to single.
float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }

sl::Vector3 ToEngine(const Vector3& v) { return {v.x, v.y, v.z}; }

bool IsFinite(sl::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void OrbitCalculator::SetObjectCelestialTransform() {
    const float daysSinceEra = static_cast<float>(DaysSinceCommonEra(targetDate));
    const sl::Transform* sunBody = sun.get();
    for (const HeavenlyObjects& entry : heavenlyObjects) {
        sl::Transform* body = entry.objectBody.get();
        if (!body) continue;
        if (sunBody && body->gameObject()->CompareTag("Comet")) body->LookAt(sunBody->position());
        CalculatePosition(entry, daysSinceEra);
    }
}

void OrbitCalculator::CalculatePosition(const HeavenlyObjects& entry, float daysSinceEra) {
    sl::Transform* body = entry.objectBody.get();
    if (!body || !entry.stats) return; // unpaired bodies stay where the scene put them

    sl::Vector3 centre = sl::Vector3::Zero();
    if (entry.referenceObject.raw() != nullptr) {
        const sl::Transform* reference = entry.referenceObject.get();
        if (!reference) {
            ReportOnce("OrbitCalculator: the body that '" + body->gameObject()->name() +
                       "' orbits is gone; the body stays where it is");
            return;
        }
        centre = reference->position();
    }

    const std::optional<sl::Vector3> position =
        realistic ? RealisticPosition(entry, centre, daysSinceEra) : DisplayPosition(entry, centre, daysSinceEra);
    if (!position || !IsFinite(*position)) {
        ReportOnce("OrbitCalculator: record '" + entry.stats->objectName + "' gives body '" +
                   body->gameObject()->name() + "' no finite position (orbitalPeriod " +
                   std::to_string(entry.stats->orbitalPeriod) + ", orbitalEccentricity " +
                   std::to_string(entry.stats->orbitalEccentricity) + "); the body stays where it is");
        return;
    }
    body->SetPosition(*position);
}

std::optional<sl::Vector3> OrbitCalculator::DisplayPosition(const HeavenlyObjects& entry, sl::Vector3 centre,
                                                            float daysSinceEra) const {
    const SO_HeavenlyBody_Details& record = *entry.stats;
    const float meanAnomaly = daysSinceEra * 6.2831855f / record.orbitalPeriod;
    const float e = record.orbitalEccentricity;
    const float angle = meanAnomaly + e * Sin(meanAnomaly) * (1 + e * Cos(meanAnomaly));
    const sl::Vector3 offset{entry.distance * Cos(angle), 0, entry.distance * Sin(angle)};
    return centre + (offset + ToEngine(record.orbitCenter));
}

std::optional<sl::Vector3> OrbitCalculator::RealisticPosition(const HeavenlyObjects& entry, sl::Vector3 centre,
                                                              float daysSinceEra) {
    const SO_HeavenlyBody_Details& record = *entry.stats;
    // The calendar shows local time; the ephemeris runs on UTC.
    const LocalDateTime utc = AddMinutes(targetDate, -UtcOffsetMinutes(targetDate));
    const ephemeris::Instant instant = ephemeris::Instant::fromUtc(ClampToSupportedRange(utc));
    switch (record.type) {
    case HeavenlyObjectType::STAR:
        if (!entry.referenceObject.raw()) return centre; // the Sun stands at the origin
        break;
    case HeavenlyObjectType::PLANET:
        if (auto planet = ephemeris_.PlanetPosition(record.objectName, instant)) return planet;
        break;
    case HeavenlyObjectType::MOON:
        if (record.objectName == "Moon" && entry.referenceObject.raw()) return ephemeris_.MoonPosition(centre, instant);
        break;
    case HeavenlyObjectType::COMET:
        if (auto comet = ephemeris_.CometPosition(record.objectName, instant)) return comet;
        break;
    }
    // No true position is known: circle the centre at the record's semi-major axis.
    HeavenlyObjects atSemiMajorAxis = entry;
    atSemiMajorAxis.distance = record.semiMajorAxis;
    return DisplayPosition(atSemiMajorAxis, centre, daysSinceEra);
}

} // namespace starlume
