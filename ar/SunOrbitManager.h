#pragma once
// The three views of the Sun card's panel: how it travels around the galaxy (revolution), how it
// turns (rotation) and how far it is (distance). Start-up shows the revolution view.
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class SunOrbitManager : public sl::Behaviour {
    SL_COMPONENT(SunOrbitManager, sl::Behaviour)
public:
    std::vector<sl::Ref<sl::GameObject>> revolutionObjects, rotationObjects, distanceObjects;

    void ShowRevObjects();
    void ShowRotObjects();
    void ShowDistOBjects();
    void HideAll();

    void Start() override { ShowRevObjects(); }
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
