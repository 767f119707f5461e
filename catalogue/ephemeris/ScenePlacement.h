#pragma once

#include "catalogue/ephemeris/EclipticPosition.h"

namespace starlume::ephemeris {

// A position in the explorer scene: Y up, left-handed, in scene units.
struct SceneVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Scene units per astronomical unit in the realistic layout, with the Sun at the scene origin.
// At 10, Mercury circles at about 4 units and Neptune at about 300.
inline constexpr double kSceneUnitsPerAu = 10.0;

// Scene distance from the Earth at which the Moon is shown. At the true scale the Moon would sit
// 0.026 units from the Earth, inside the Earth's model; it keeps its true direction instead and
// only this distance is chosen for visibility.
inline constexpr double kMoonSceneDistance = 1.2;

// Heliocentric ecliptic rectangular coordinates in AU to scene coordinates. Swapping the ecliptic
// y and z axes turns the right-handed ecliptic frame into the left-handed Y-up scene frame, with
// +Y towards ecliptic north and +X towards the equinox.
SceneVector sceneFromHeliocentric(const EclipticVector& heliocentricAu);

// Scene position of the Moon: the Earth's scene position plus kMoonSceneDistance along the Moon's
// geocentric direction (mapped like any ecliptic direction). The distance of `moonGeocentric`
// does not matter.
SceneVector moonScenePosition(const SceneVector& earthScene, const EclipticPosition& moonGeocentric);

} // namespace starlume::ephemeris
