#pragma once
// A planet of the viewer's or the markerless scene's solar system that can be shown to scale: it
// follows the session manager's scale switch (its pivot grows to `diameter` on the common scale,
// where 1669219.25 km is one unit, or back to its start size) and hides its labels with the info
// layer. It subscribes once, however often the shell restarts it, and lets go of both events
// when it goes.
#include <vector>

#include "engine/core/Component.h"

namespace starlume {

class OrbitPlanet : public sl::Behaviour {
    SL_COMPONENT(OrbitPlanet, sl::Behaviour)
public:
    static constexpr float kKilometresPerUnit = 1669219.25f;

    sl::Ref<sl::GameObject> circlePointer;
    std::vector<sl::Ref<sl::GameObject>> hideableUIs;
    float diameter = 0; // km
    float endScale = 0;
    float initScale = 1;
    sl::Ref<sl::GameObject> pivot;
    bool isVR = false;

    void Restart();
    void OnHideAllUIs();
    void OnHackHideAllUIs() { OnHideAllUIs(); }
    void OnSetScale(bool isTrue);
    void OnHackSetScale(bool val) { OnSetScale(val); }

    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Routine IELateStart();
    sl::Connection hideUis_, setScale_;
};

} // namespace starlume
