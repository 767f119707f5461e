#pragma once
// True positions for the orbit calculator's realistic mode, as scene positions: the planets
// heliocentric (VSOP87) at 10 scene units per AU on the J2000 ecliptic, the Moon in its true
// geocentric direction at its own visible distance from the Earth body, and comets on their
// two-body orbits. The calculator places every body twice per time change, so the positions of
// the last instant are kept.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/ephemeris/EclipticPosition.h"
#include "catalogue/ephemeris/Instant.h"
#include "catalogue/ephemeris/ScenePlacement.h"
#include "engine/math/Vector.h"

namespace starlume {

class RealisticEphemeris {
public:
    // The planet whose record is named `objectName` ("Mercury" ... "Neptune"); none otherwise.
    std::optional<sl::Vector3> PlanetPosition(std::string_view objectName, ephemeris::Instant instant);
    // The Moon, placed from the Earth body's current scene position.
    sl::Vector3 MoonPosition(sl::Vector3 earthBody, ephemeris::Instant instant);
    // A comet with known elements; none for an unknown comet.
    std::optional<sl::Vector3> CometPosition(std::string_view objectName, ephemeris::Instant instant);

private:
    void Use(ephemeris::Instant instant);

    std::optional<double> julianDay_;
    std::array<std::optional<ephemeris::SceneVector>, 8> planets_;
    std::optional<ephemeris::EclipticPosition> moon_;
    std::map<std::string, ephemeris::SceneVector, std::less<>> comets_;
};

} // namespace starlume
