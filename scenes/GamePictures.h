#pragma once
// The planet picture of Fill in the Blanks and Guess the Planet, on the scene kit: the picture,
// the cover that hides it on hard (a glowing orb) and the iris ring of dots
// that turns around it.
#include "engine/math/Vector.h"

namespace sl {
class GameObject;
class Image;
class Scene;
} // namespace sl

namespace starlume {

namespace games {
class IrisRotator;
}

struct PlanetFrame {
    sl::GameObject* root = nullptr;
    sl::Image* picture = nullptr;
    sl::Image* cover = nullptr;
    games::IrisRotator* iris = nullptr;
};

PlanetFrame BuildPlanetFrame(sl::Scene& scene, sl::GameObject* parent, sl::Vector2 at, float size);

} // namespace starlume
