#include "catalogue/ephemeris/ScenePlacement.h"

namespace starlume::ephemeris {

namespace {

SceneVector swapToSceneAxes(const EclipticVector& v, double factor) {
    return {v.x * factor, v.z * factor, v.y * factor};
}

} // namespace

SceneVector sceneFromHeliocentric(const EclipticVector& heliocentricAu) {
    return swapToSceneAxes(heliocentricAu, kSceneUnitsPerAu);
}

SceneVector moonScenePosition(const SceneVector& earthScene, const EclipticPosition& moonGeocentric) {
    const EclipticVector direction = toRectangular({moonGeocentric.longitudeDeg, moonGeocentric.latitudeDeg, 1.0});
    const SceneVector offset = swapToSceneAxes(direction, kMoonSceneDistance);
    return {earthScene.x + offset.x, earthScene.y + offset.y, earthScene.z + offset.z};
}

} // namespace starlume::ephemeris
