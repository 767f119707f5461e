#pragma once
// The on and off look of a button that switches something (the card scene's Info and Orbit):
// each frame its face takes the accent colour while the state it shows is on, the raised surface
// colour while it is off. The state is read through a function the builder gives.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sl {
class Image;
}

namespace starlume::kit {

class OnOffLook : public sl::Behaviour {
    SL_COMPONENT(OnOffLook, sl::Behaviour)
public:
    sl::Ref<sl::Image> face;
    sl::Color onColor, offColor;
    std::function<bool()> state;

    bool isOn() const { return isOn_; }
    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;

private:
    bool isOn_ = false;
};

} // namespace starlume::kit
