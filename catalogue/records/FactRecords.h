#pragma once
// Fact records of the card panels and the full-screen info pages. Fact fields are display
// strings with numbers and units already formatted; where a card panel appends a unit
// (" km", " km/h") the stored string holds the number alone.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/records/Vector3.h"

namespace starlume {

struct MoonScriptableObject {
    std::string objectName;
    std::string parentPlanet;
    std::string discoveryDate;
    std::string discoverer;
    std::string description;
    std::string eccentricity;
    std::string meanOrbitRadius;
    std::string orbitalPeriod;
    std::string meanOrbitalSpeed; // number only: the card appends " km/h"
    std::string orbitSize; // number only: the card appends " km"
    std::string equatorialRadius; // number only: the card appends " km"
    std::string surfaceArea;
    std::string volume;
    std::string mass;
    std::string tilt;
    std::string volumeSuperscript;
    std::string massSuperscript;
    std::string density;
    std::string surfaceGravity;
    std::string equatorialCircumference; // number only: the card appends " km"
    float moonDataRadius = 0; // km, drives relative sizing on the cards
};

// A space probe.
struct SatelliteScriptableObject {
    struct Instruments {
        std::string instrumentName;
        Vector3 rotationAngle; // local Euler degrees that turn the model to show the instrument
        Vector3 signalPosition;
        std::string description;
    };

    std::string objectName;
    std::string spacecraftPlanets;
    std::string description;
    std::string spacecraftMass;
    std::string spacecraftMassNet;
    std::string spacecraftDimensions;
    std::string spacecraftDimensionsDeployed;
    std::string spacecraftPowerSource;
    std::string spacecraftMaxPower;
    std::string height;
    std::optional<std::string> destination; // absent for a probe that goes nowhere
    std::vector<Instruments> instruments;
};

struct StarScriptableObject {
    std::string objectName;
    std::string starConstellation;
    std::string bayerName;
    std::string evolutionaryStage;
    std::string description;
    std::string apparentMagnitude;
    std::string starRadius;
    std::string starSpectralType;
    std::string starMass;
    std::string starDistance;
    std::string starLuminosity;
    std::string starSurfaceGravity;
    std::string starTemperature;
    std::string starMetallicity;
    std::string starRotation;
    std::string starRotationVelocity;
    std::string starAge;
    float starDataRadius = 0; // solar radii
};

// One solar radius in km: the unit of starDataRadius, and the Sun's own radius.
inline constexpr float kSolarRadiusKm = 695700.f;
inline float RadiusKm(const StarScriptableObject& star) { return star.starDataRadius * kSolarRadiusKm; }

struct CometsScriptableObject {
    std::string objectName;
    std::string officialName;
    std::string description;
    std::string discoverer;
    std::string discoveryDate;
    std::string type;
    std::string color;
    std::string peakMagnitude;
    std::string daysVisible;
    std::string nucleusMeanDiameter;
    std::string orbitalPeriod;
    std::string aphelion;
    std::string perihelion;
    std::string semimajorAxis;
    std::string lastPerihelion;
    std::string nextPerihelion;
};

struct AsteroidsScriptableObject {
    std::string objectName;
    std::string description;
    std::string discoverer;
    std::string discoverySite;
    std::string discoveryDate;
    std::string namedAfter;
    std::string observationArc;
    std::string orbitalEccentricity;
    std::string orbitalPeriod;
    std::string orbitalSpeed;
    std::string dimension;
    std::string meanRadius;
    std::string mass;
    std::string meanDensity;
    std::string rotationPeriod;
    std::string temperature;
    std::string spectralType;
    std::string absoluteMagnitude;
};

struct ExoplanetsScriptableObject {
    std::string objectName;
    std::string description;
    std::string discoverer;
    std::string discoveryDate;
    std::string discoveryMethod;
    std::string type;
    std::string constellation;
    std::string parentStar;
    std::string parentStarType;
    std::string earthsimilarityIndex;
    std::string earthMass;
    std::string mass;
    std::string earthRadius;
    std::string radius;
    std::string distanceFormEarth;
    std::string orbitSizeAU;
    std::string orbitSizeKm;
    std::string orbitalPeriod;
    std::string temperature;
};

struct GalaxiesScriptableObject {
    std::string objectName;
    std::string description;
    std::string discoverer;
    std::string discoveryDate;
    std::string type;
    std::string constellation;
    std::string numberOfStars;
    std::string apparentMagnitude;
    std::string distance;
};

struct PlanetsScriptableObject {
    std::string objectName;
    std::string description;
    std::string planetNumber;
    std::string radius;
    std::string age;
    std::string surfaceArea;
    float axalTilt = 0; // degrees
};

} // namespace starlume
