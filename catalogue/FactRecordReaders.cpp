#include "catalogue/RecordReaders.h"

namespace starlume {
namespace {

void ReadInstrument(FieldReader& in, SatelliteScriptableObject::Instruments& out) {
    in.Text("instrumentName", out.instrumentName);
    in.Vector("rotationAngle", out.rotationAngle);
    in.Vector("signalPosition", out.signalPosition);
    in.Text("description", out.description);
}

} // namespace

void ReadPlanet(FieldReader& in, PlanetsScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("description", out.description);
    in.Text("planetNumber", out.planetNumber);
    in.Text("radius", out.radius);
    in.Text("age", out.age);
    in.Text("surfaceArea", out.surfaceArea);
    in.Number("axalTilt", out.axalTilt);
}

void ReadMoon(FieldReader& in, MoonScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("parentPlanet", out.parentPlanet);
    in.Text("discoveryDate", out.discoveryDate);
    in.Text("discoverer", out.discoverer);
    in.Text("description", out.description);
    in.Text("eccentricity", out.eccentricity);
    in.Text("meanOrbitRadius", out.meanOrbitRadius);
    in.Text("orbitalPeriod", out.orbitalPeriod);
    in.Text("meanOrbitalSpeed", out.meanOrbitalSpeed);
    in.Text("orbitSize", out.orbitSize);
    in.Text("equatorialRadius", out.equatorialRadius);
    in.Text("surfaceArea", out.surfaceArea);
    in.Text("volume", out.volume);
    in.Text("mass", out.mass);
    in.Text("tilt", out.tilt);
    in.Text("volumeSuperscript", out.volumeSuperscript);
    in.Text("massSuperscript", out.massSuperscript);
    in.Text("density", out.density);
    in.Text("surfaceGravity", out.surfaceGravity);
    in.Text("equatorialCircumference", out.equatorialCircumference);
    if (in.Number("moonDataRadius", out.moonDataRadius) && out.moonDataRadius <= 0)
        in.Report("moonDataRadius", "must be greater than 0");
}

void ReadProbe(FieldReader& in, SatelliteScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("spacecraftPlanets", out.spacecraftPlanets);
    in.Text("description", out.description);
    in.Text("spacecraftMass", out.spacecraftMass);
    in.Text("spacecraftMassNet", out.spacecraftMassNet);
    in.Text("spacecraftDimensions", out.spacecraftDimensions);
    in.Text("spacecraftDimensionsDeployed", out.spacecraftDimensionsDeployed);
    in.Text("spacecraftPowerSource", out.spacecraftPowerSource);
    in.Text("spacecraftMaxPower", out.spacecraftMaxPower);
    in.Text("height", out.height);
    in.OptionalText("destination", out.destination);
    in.ObjectList("instruments", out.instruments, ReadInstrument);
}

void ReadStar(FieldReader& in, StarScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("starConstellation", out.starConstellation);
    in.Text("bayerName", out.bayerName);
    in.Text("evolutionaryStage", out.evolutionaryStage);
    in.Text("description", out.description);
    in.Text("apparentMagnitude", out.apparentMagnitude);
    in.Text("starRadius", out.starRadius);
    in.Text("starSpectralType", out.starSpectralType);
    in.Text("starMass", out.starMass);
    in.Text("starDistance", out.starDistance);
    in.Text("starLuminosity", out.starLuminosity);
    in.Text("starSurfaceGravity", out.starSurfaceGravity);
    in.Text("starTemperature", out.starTemperature);
    in.Text("starMetallicity", out.starMetallicity);
    in.Text("starRotation", out.starRotation);
    in.Text("starRotationVelocity", out.starRotationVelocity);
    in.Text("starAge", out.starAge);
    if (in.Number("starDataRadius", out.starDataRadius) && out.starDataRadius <= 0)
        in.Report("starDataRadius", "must be greater than 0");
}

void ReadExoplanet(FieldReader& in, ExoplanetsScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("description", out.description);
    in.Text("discoverer", out.discoverer);
    in.Text("discoveryDate", out.discoveryDate);
    in.Text("discoveryMethod", out.discoveryMethod);
    in.Text("type", out.type);
    in.Text("constellation", out.constellation);
    in.Text("parentStar", out.parentStar);
    in.Text("parentStarType", out.parentStarType);
    in.Text("earthsimilarityIndex", out.earthsimilarityIndex);
    in.Text("earthMass", out.earthMass);
    in.Text("mass", out.mass);
    in.Text("earthRadius", out.earthRadius);
    in.Text("radius", out.radius);
    in.Text("distanceFormEarth", out.distanceFormEarth);
    in.Text("orbitSizeAU", out.orbitSizeAU);
    in.Text("orbitSizeKm", out.orbitSizeKm);
    in.Text("orbitalPeriod", out.orbitalPeriod);
    in.Text("temperature", out.temperature);
}

void ReadGalaxy(FieldReader& in, GalaxiesScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("description", out.description);
    in.Text("discoverer", out.discoverer);
    in.Text("discoveryDate", out.discoveryDate);
    in.Text("type", out.type);
    in.Text("constellation", out.constellation);
    in.Text("numberOfStars", out.numberOfStars);
    in.Text("apparentMagnitude", out.apparentMagnitude);
    in.Text("distance", out.distance);
}

void ReadComet(FieldReader& in, CometsScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("officialName", out.officialName);
    in.Text("description", out.description);
    in.Text("discoverer", out.discoverer);
    in.Text("discoveryDate", out.discoveryDate);
    in.Text("type", out.type);
    in.Text("color", out.color);
    in.Text("peakMagnitude", out.peakMagnitude);
    in.Text("daysVisible", out.daysVisible);
    in.Text("nucleusMeanDiameter", out.nucleusMeanDiameter);
    in.Text("orbitalPeriod", out.orbitalPeriod);
    in.Text("aphelion", out.aphelion);
    in.Text("perihelion", out.perihelion);
    in.Text("semimajorAxis", out.semimajorAxis);
    in.Text("lastPerihelion", out.lastPerihelion);
    in.Text("nextPerihelion", out.nextPerihelion);
}

void ReadAsteroid(FieldReader& in, AsteroidsScriptableObject& out) {
    in.Text("objectName", out.objectName);
    in.Text("description", out.description);
    in.Text("discoverer", out.discoverer);
    in.Text("discoverySite", out.discoverySite);
    in.Text("discoveryDate", out.discoveryDate);
    in.Text("namedAfter", out.namedAfter);
    in.Text("observationArc", out.observationArc);
    in.Text("orbitalEccentricity", out.orbitalEccentricity);
    in.Text("orbitalPeriod", out.orbitalPeriod);
    in.Text("orbitalSpeed", out.orbitalSpeed);
    in.Text("dimension", out.dimension);
    in.Text("meanRadius", out.meanRadius);
    in.Text("mass", out.mass);
    in.Text("meanDensity", out.meanDensity);
    in.Text("rotationPeriod", out.rotationPeriod);
    in.Text("temperature", out.temperature);
    in.Text("spectralType", out.spectralType);
    in.Text("absoluteMagnitude", out.absoluteMagnitude);
}

} // namespace starlume
