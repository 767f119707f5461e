#pragma once
// The stereo viewer's content values (assets/scenes/viewer.json): the rig's eye separation and
// menu place, the VR scene's floor, planets and location pointer, the reticle's looks, the menu
// sliders' ranges and the menu's words.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace starlume {

struct ViewerPlanet {
    std::string name;
    sl::Vector3 position;
    float size = 1;
    float spin = 1; // turn rate relative to the Earth's
};

struct ViewerSlider {
    float min = 0, max = 1, value = 0, step = 0.1f;
};

struct ViewerValues {
    float eyeSeparation = 0.6f, keyTurnSpeed = 60, menuDistance = 20, menuDrop = 0;
    float floorSize = 100;
    sl::Color floorColor{0.2f, 0.2f, 0.3f, 1};
    sl::Color gridColor{1, 1, 1, 0.2f};
    float gridSpacing = 5;
    float pointerSize = 2;
    sl::Color pointerColor{1, 1, 1, 1};
    std::vector<ViewerPlanet> planets;
    sl::Color highlightColor{1, 1, 1, 0.3f};
    float highlightScale = 1.2f;
    float gazeGrowth = 1.1f; // a planet's model grows by this while looked at
    std::string reticleDefault, reticleTap, reticleAudio;
    float reticleSize = 24;
    ViewerSlider speed, height;
    std::string title, speedLabel, heightLabel, close, menu;
};

ViewerValues LoadViewerValues();

} // namespace starlume
