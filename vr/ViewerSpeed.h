#pragma once
// The VR scene's speed slider: the viewer's planets turn on their own (no card scene and no
// session manager are loaded in VR), at the slider's value x 70 / 5, the rate the card scene's
// speed slider gives its planets.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class RotateScript;

class ViewerSpeed : public sl::Behaviour {
    SL_COMPONENT(ViewerSpeed, sl::Behaviour)
public:
    sl::Ref<sl::Slider> slider;
    std::vector<sl::Ref<RotateScript>> spinners;

    void ChangeSpeed();
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection changes_;
};

} // namespace starlume
