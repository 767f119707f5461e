#include "catalogue/orbit/RealisticEphemeris.h"

#include "catalogue/ephemeris/CometOrbit.h"
#include "catalogue/ephemeris/Moon.h"
#include "catalogue/ephemeris/Planets.h"
#include "catalogue/orbit/KnownComets.h"

namespace starlume {

namespace {

sl::Vector3 ToScene(const ephemeris::SceneVector& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

} // namespace

void RealisticEphemeris::Use(ephemeris::Instant instant) {
    if (julianDay_ == instant.terrestrialJulianDay()) return;
    julianDay_ = instant.terrestrialJulianDay();
    planets_.fill(std::nullopt);
    moon_.reset();
    comets_.clear();
}

std::optional<sl::Vector3> RealisticEphemeris::PlanetPosition(std::string_view objectName, ephemeris::Instant instant) {
    const std::optional<ephemeris::Planet> planet = ephemeris::planetFromName(objectName);
    if (!planet) return std::nullopt;
    Use(instant);
    auto& cached = planets_[static_cast<std::size_t>(*planet)];
    if (!cached)
        cached = ephemeris::sceneFromHeliocentric(
            ephemeris::toRectangular(ephemeris::heliocentricPosition(*planet, instant)));
    return ToScene(*cached);
}

sl::Vector3 RealisticEphemeris::MoonPosition(sl::Vector3 earthBody, ephemeris::Instant instant) {
    Use(instant);
    if (!moon_) moon_ = ephemeris::moonGeocentricPosition(instant);
    const ephemeris::SceneVector earth{earthBody.x, earthBody.y, earthBody.z};
    return ToScene(ephemeris::moonScenePosition(earth, *moon_));
}

std::optional<sl::Vector3> RealisticEphemeris::CometPosition(std::string_view objectName, ephemeris::Instant instant) {
    const ephemeris::CometElements* elements = FindCometElements(objectName);
    if (!elements) return std::nullopt;
    Use(instant);
    auto found = comets_.find(objectName);
    if (found == comets_.end()) {
        const ephemeris::EclipticPosition position = ephemeris::cometHeliocentricPosition(*elements, instant);
        found =
            comets_
                .emplace(std::string(objectName), ephemeris::sceneFromHeliocentric(ephemeris::toRectangular(position)))
                .first;
    }
    return ToScene(found->second);
}

} // namespace starlume
