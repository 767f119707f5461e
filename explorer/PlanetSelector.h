#pragma once
// The planet-selection buttons of the solar-system explorer: tapping the same button twice within
// a second focuses its planet.
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class CamController;

class PlanetSelector : public sl::Behaviour {
    SL_COMPONENT(PlanetSelector, sl::Behaviour)
public:
    static constexpr float kDoubleTapWindow = 1;

    sl::Ref<CamController> cc;
    int index = -1;
    float timer = 0;
    sl::Ref<sl::Toggle> toggle; // the last tapped toggle, forgotten after the window

    void GetIndex(int curIndex) { index = curIndex; }
    void HandleTap(sl::Toggle* curToggle);

    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
