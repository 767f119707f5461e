#include "catalogue/orbit/KnownComets.h"

#include <array>
#include <utility>

namespace starlume {

namespace {

// 1P/Halley: osculating elements for the epoch 1994 February 17.0 TT (JD 2449400.5), referred to
// the ecliptic and equinox of J2000.0; perihelion passage 1986 February 5.9 TT. Planetary
// perturbations shift later apparitions by months, which the realistic layout accepts.
constexpr ephemeris::CometElements kHalley{
    .perihelionDistanceAu = 0.585978,
    .eccentricity = 0.967143,
    .inclinationDeg = 162.2627,
    .argumentOfPerihelionDeg = 111.3325,
    .ascendingNodeDeg = 58.4201,
    .perihelionJulianDayTt = 2446467.3953,
};

constexpr std::array<std::pair<std::string_view, ephemeris::CometElements>, 1> kComets{{
    {"Halley", kHalley},
}};

} // namespace

const ephemeris::CometElements* FindCometElements(std::string_view objectName) {
    for (const auto& [name, elements] : kComets)
        if (name == objectName) return &elements;
    return nullptr;
}

} // namespace starlume
