#pragma once
// With no camera attached, the simulated tracking kit stands in for it: F1 to F9 show or hide the
// first nine cards of the loaded scenes (in name order) in front of the main camera, F10 hides
// them all. While card mode runs the camera without a camera image, the window says so.
#include <string>

#include "engine/core/Event.h"

namespace sl {
class World;
}

namespace starlume::frontend {

class SimulatedCardKeys {
public:
    // Hooks the world's frame start; does nothing unless the simulated kit is installed.
    void Attach(sl::World& world);
    void Detach(sl::World& world);
    // What the shell's camera notice says while these keys stand in for a camera.
    static const char* Hint();
    // For --help.
    static const char* Help();

private:
    void OnFrameStart(sl::World& world);
    sl::Connection hook_;
};

} // namespace starlume::frontend
