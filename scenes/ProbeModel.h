#pragma once
// A probe drawn from simple parts, about a size of 1: its body, two solar panels and its dish
// antenna. The probe cards build their models with it (parts hidden until the card is seen) and
// the probes explorer its probes (shown, each with its own panel span and dish size).
#include <string>

#include "engine/math/Vector.h"

namespace sl {
class GameObject;
class Scene;
} // namespace sl

namespace starlume {

struct ProbeLook {
    sl::Color body{1, 1, 1, 1}, panel{1, 1, 1, 1}, dish{1, 1, 1, 1};
    float panelSpan = 0.6f; // each panel's length; 0 for a probe without solar panels
    float dishSize = 0.5f;
};

void BuildProbeParts(sl::Scene& scene, sl::GameObject* parent, const std::string& probe, const ProbeLook& look,
                     bool shown);

// The look the probes explorer gives the probe of that name (assets/scenes/scene-satellites.json);
// the plain look for a probe it does not list.
ProbeLook ExplorerProbeLook(const std::string& probe);

} // namespace starlume
