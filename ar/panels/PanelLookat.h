#pragma once
// Facing components of panels: PanelLookat turns a panel to face the way the camera faces;
// PanelLookatFixed turns it towards the AR camera's position.
#include "engine/core/Component.h"

namespace starlume {

class PanelLookat : public sl::Behaviour {
    SL_COMPONENT(PanelLookat, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> cam, vrCam;
    bool isStars = false;

    void Start() override;
    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

class PanelLookatFixed : public sl::Behaviour {
    SL_COMPONENT(PanelLookatFixed, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> cam;

    void Start() override;
    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
