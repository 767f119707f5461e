#include "ar/PlanetDocking.h"

#include "ar/GlobalARManager.h"
#include "ar/PlanetMarkerScript.h"
#include "engine/core/GameObject.h"

namespace starlume {

PlanetMarkerScript* DockingCandidate(const GlobalARManager& monitor, const std::string& targetPlanet,
                                     const std::string& cardName, Miniatures kind, sl::Vector3 cardPosition) {
    PlanetMarkerScript* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& ref : monitor.planetActiveTrackables) {
        PlanetMarkerScript* planet = ref.get();
        if (!planet) continue;
        if (!targetPlanet.empty()) {
            if (planet->gameObject()->name() == targetPlanet) return planet;
            continue;
        }
        const bool carries = kind == Miniatures::Moons ? planet->HasMoon(cardName) : planet->HasSatellite(cardName);
        if (!carries) continue;
        const float d = sl::Vector3::Distance(planet->transform()->position(), cardPosition);
        if (!nearest || d < nearestDistance) {
            nearest = planet;
            nearestDistance = d;
        }
    }
    return nearest;
}

bool WithinDockingDistance(const PlanetMarkerScript& planet, sl::Vector3 cardPosition) {
    return sl::Vector3::Distance(planet.transform()->position(), cardPosition) < kDockingDistance;
}

} // namespace starlume
