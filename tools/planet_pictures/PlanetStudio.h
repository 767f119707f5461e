#pragma once
// Renders one planet model on a transparent background: the model the card scenes show (a sphere
// with the body's surface map, tilted by its axial tilt, inside its thin haze), lit from the
// upper left, drawn by the window's own renderer in an offscreen window. Saturn wears its rings.
// The background is found by drawing each picture twice, over black and over white.
#include <memory>
#include <string>

#include "app/frontend/Pixels.h"
#include "engine/math/Vector.h"

namespace sl {
class World;
}

namespace starlume::frontend {
class FrontEnd;
}

namespace starlume::pictures {

struct PlanetLook {
    std::string name;
    float tilt = 0; // degrees
    bool rings = false;
    sl::Color haze{1, 1, 1, 0};
    float hazeScale = 1;
};

class PlanetStudio {
public:
    // Nothing, with `error`, when no window can be opened.
    static std::unique_ptr<PlanetStudio> Open(int size, std::string& error);
    ~PlanetStudio();

    frontend::Pixels Render(const PlanetLook& look);

private:
    PlanetStudio() = default;
    frontend::Pixels Shot(sl::Color background);
    std::unique_ptr<sl::World> world_;
    std::unique_ptr<frontend::FrontEnd> frontEnd_;
};

} // namespace starlume::pictures
