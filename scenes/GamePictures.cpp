#include "scenes/GamePictures.h"

#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/ui/Graphic.h"
#include "games/hub/IrisRotator.h"
#include "scenes/kit/Objects.h"

namespace starlume {

using namespace kit;

PlanetFrame BuildPlanetFrame(sl::Scene& scene, sl::GameObject* parent, sl::Vector2 at, float size) {
    PlanetFrame frame;
    frame.root = Rect(scene, "PlanetFrame", parent, at, {size * 1.6f, size * 1.6f});
    sl::GameObject* ring = Rect(scene, "Iris", frame.root, {0, 0}, {size * 1.5f, size * 1.5f});
    ring->AddComponent<sl::Animator>();
    frame.iris = ring->AddComponent<games::IrisRotator>();
    const int dots = 16;
    const float radius = size * 0.72f;
    for (int i = 0; i < dots; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / dots;
        const float dot = i % 4 == 0 ? 16.f : 9.f;
        sl::GameObject* d =
            Rect(scene, "Dot" + std::to_string(i), ring, {radius * std::cos(a), radius * std::sin(a)}, {dot, dot});
        Picture(d, {0.55f, 0.75f, 1, i % 4 == 0 ? 0.95f : 0.55f}, false)->sprite = "builtin:glow";
    }
    sl::GameObject* picture = Rect(scene, "Picture", frame.root, {0, 0}, {size, size});
    frame.picture = Picture(picture, sl::Color::White(), false);
    frame.picture->preserveAspect = true;
    sl::GameObject* cover = Rect(scene, "Cover", frame.root, {0, 0}, {size * 1.1f, size * 1.1f});
    frame.cover = Picture(cover, {1, 1, 1, 0}, false);
    frame.cover->sprite = "builtin:glow"; // a glowing orb where the planet hides
    return frame;
}

} // namespace starlume
