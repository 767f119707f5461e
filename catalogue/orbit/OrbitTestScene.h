#pragma once
// A scene that holds the orbit calculator fragment over the content's solar system, for driving
// the calculator and calendar before the explorer scene holds them.
#include "catalogue/Lookups.h"

namespace sl {
class Scene;
}

namespace starlume {

inline constexpr const char* kOrbitTestSceneName = "Orbit Test";

// Camera, light, the Sun, planets, Moon and comets of the content, and the fragment.
void BuildOrbitTestScene(sl::Scene& scene);

// The content's body records, loaded from the assets folder on first use and shared for the rest
// of the run (the calculator's derived fields are worked out once per run). Records the loader
// refuses are logged and left out.
const HeavenlyBodyList& ContentBodyRecords();

} // namespace starlume
