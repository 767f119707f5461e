#pragma once
// The body record of the card-free explorer and the orbit calculator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/records/Vector3.h"

namespace starlume {

// Value names are matched against scene object tags ("star", "planet", ...).
enum class HeavenlyObjectType : std::int32_t { STAR = 0, PLANET = 1, MOON = 2, COMET = 3 };

// Interior layers; value names are matched against the layer names of the structure view.
enum class Part : std::int32_t {
    CORE = 0,
    INNER_CORE = 1,
    OUTER_CORE = 2,
    MANTLE = 3,
    CRUST = 4,
    ATMOSPHERE = 5,
    CORONA = 6,
    CHROMOSPHERE = 7,
    CONVECTIVE = 8,
    RADIATIVE = 9,
    PHOTOSPHERE = 10,
    UPPERATMOSPHERE = 11,
};

struct ObjectPart {
    Part part = Part::CORE;
    std::string description;
};

// Orbit lengths are in scene units (10 per astronomical unit), periods in days.
struct SO_HeavenlyBody_Details {
    HeavenlyObjectType type = HeavenlyObjectType::STAR;
    std::string objectName;
    std::string textTitle;
    std::string description;
    std::string statistics;
    float lightness = 0;
    std::string symbol; // image asset name
    std::vector<ObjectPart> parts;
    std::shared_ptr<SO_HeavenlyBody_Details> satelliteOf; // shared parent record, or none
    float rotationTilt = 0;
    float rotationPeriod = 0;
    float rotationSpeed = 0; // derived
    float orbitalPeriod = 0;
    float perihelionDistance = 0;
    float semiMajorAxis = 0;
    float semiMinorAxis = 0; // derived
    float orbitalEccentricity = 0;
    Vector3 orbitCenter; // derived
    bool statsSet = false;

    // Fills the derived orbit fields once; a record whose statsSet is already true keeps its
    // values. A zero rotation period gives a rotation speed of 0 rather than an infinity.
    static void CalculateStats(SO_HeavenlyBody_Details& record);
};

} // namespace starlume
