#pragma once

#include <string>
#include <vector>

#include "catalogue/ephemeris/EclipticPosition.h"
#include "catalogue/ephemeris/Instant.h"
#include "catalogue/ephemeris/ScenePlacement.h"

namespace starlume::ephemeris {

// One body of the realistic layout. Planets are heliocentric with the distance in AU; the Moon
// is geocentric (centre "Earth") with the distance in km.
struct BodyPlacement {
    std::string name;
    std::string centre; // "Sun" or "Earth"
    EclipticPosition position; // J2000 ecliptic
    SceneVector scene;
};

// Mercury to Neptune in order from the Sun, then the Moon.
std::vector<BodyPlacement> realisticPlacements(Instant instant);

} // namespace starlume::ephemeris
