#include "catalogue/ephemeris/SolarSystemSnapshot.h"

#include "catalogue/ephemeris/Moon.h"
#include "catalogue/ephemeris/Planets.h"

namespace starlume::ephemeris {

std::vector<BodyPlacement> realisticPlacements(Instant instant) {
    std::vector<BodyPlacement> bodies;
    SceneVector earthScene;
    for (Planet planet : kPlanets) {
        const EclipticPosition position = heliocentricPosition(planet, instant);
        const SceneVector scene = sceneFromHeliocentric(toRectangular(position));
        if (planet == Planet::Earth) earthScene = scene;
        bodies.push_back({std::string(planetName(planet)), "Sun", position, scene});
    }
    const EclipticPosition moon = moonGeocentricPosition(instant);
    bodies.push_back({"Moon", "Earth", moon, moonScenePosition(earthScene, moon)});
    return bodies;
}

} // namespace starlume::ephemeris
