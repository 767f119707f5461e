#pragma once
// Where a moon or probe card docks: the planet card named by its targetPlanet while that card is
// tracked, or, without a name, the nearest tracked planet card that carries a miniature of it. It
// docks while that planet card is nearer than kDockingDistance, and it undocks from the card it
// docked to, so a second planet card in view changes nothing.
#include <string>

#include "engine/math/Vector.h"

namespace starlume {

class GlobalARManager;
class PlanetMarkerScript;

inline constexpr float kDockingDistance = 15;

enum class Miniatures { Moons, Satellites };

// The planet card to compare with this step, or null.
PlanetMarkerScript* DockingCandidate(const GlobalARManager& monitor, const std::string& targetPlanet,
                                     const std::string& cardName, Miniatures kind, sl::Vector3 cardPosition);

// Whether a card at `cardPosition` is near enough to `planet` to dock.
bool WithinDockingDistance(const PlanetMarkerScript& planet, sl::Vector3 cardPosition);

} // namespace starlume
