#pragma once
// The solar-system explorer scene's content values and the builder of its screen, shared by the
// two files that build the scene (ExplorerSolarSystemScene.cpp, ExplorerSolarSystemPanels.cpp).
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace sl {
class Scene;
}

namespace starlume {

class CamController;

namespace explorer_scene {

// One interior layer: its record part, its radius as a share of the body's, its colour.
struct LayerLook {
    std::string part;
    float radius = 1;
    sl::Color color = sl::Color::White();
};

struct BodyLook {
    std::string name;
    float radius = 1;
    std::string map; // the surface map's body name ("surface:<map>")
    bool emissive = false;
    sl::Color tint = sl::Color::White(); // blended into the surface map's colour by tintStrength
    float tintStrength = 0;
    float viewDistance = 4; // the close view's distance in radii
    std::string rings; // the ring texture's name, empty for none
    float ringInner = 0, ringOuter = 0;
    sl::Color atmosphere = sl::Color::Clear();
    float atmosphereScale = 0;
    std::vector<LayerLook> layers;
};

// assets/scenes/scene-solarsystem.json, less its "fields" section.
struct SolarSystemValues {
    std::vector<BodyLook> planets; // Mercury to Neptune
    BodyLook sun, moon;
    std::string milkyWay;
    float skyRadius = 1000;
    float beltInner = 0, beltOuter = 0;
    // How far, in the body's radii, the close view looks past a body's centre toward its left,
    // so that the body stands right of the middle, clear of the description on the left.
    float closeViewShift = 0;
};

} // namespace explorer_scene

// The explorer's screen: the drag surface, the planet labels and buttons, the view toggles, the
// right menu with its dial panels, the description and narration bar, the structure labels and
// the back key's guard, all bound to `cc`.
void BuildExplorerSolarSystemPanels(sl::Scene& scene, CamController& cc,
                                    const explorer_scene::SolarSystemValues& values);

} // namespace starlume
