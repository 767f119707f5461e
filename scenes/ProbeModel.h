#pragma once
// A probe drawn from simple parts inside the unit sphere: a foil-wrapped bus, its dish antenna,
// booms, solar panels, a heat shield, a sunshield with its mirror or a telescope tube, as the
// probe's shape lists them (assets/scenes/probes.json). The probe cards build their models with
// it (parts hidden until the card is seen), the planet cards their miniatures and the probe
// explorers their probes (shown), so a probe looks the same wherever it appears.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace sl {
class GameObject;
class Scene;
} // namespace sl

namespace starlume {

// The parts of one probe: a dish of this diameter, panels (0, 2 or 3) of this length, a boom of
// this length with an instrument at its end, and a heat shield, a sunshield and a telescope tube
// (0 or 1 each). A probe the file does not list has a bus and a small dish.
struct ProbeShape {
    std::string name;
    float dish = 0.5f, panels = 0, panelLength = 0, boom = 0, shield = 0, sunshield = 0, tube = 0;
};

struct ProbeLooks {
    sl::Color foil{1, 1, 1, 1}, panel{1, 1, 1, 1}, metal{1, 1, 1, 1};
    std::vector<ProbeShape> probes;

    ProbeShape ShapeOf(const std::string& probe) const;
};

ProbeLooks LoadProbeLooks();

void BuildProbeModel(sl::Scene& scene, sl::GameObject* model, const std::string& probe, const ProbeLooks& looks,
                     bool shown);

// The box about the probe seen from the front at a model scale of 1, which its dimension lines
// draw: half its width and height, and the x of its middle (a boom reaches out on one side only).
struct ProbeBox {
    sl::Vector2 half;
    float centreX = 0;
};
ProbeBox ProbeFrontBox(const ProbeShape& shape);

} // namespace starlume
