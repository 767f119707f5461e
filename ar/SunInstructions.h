#pragma once
// The orbit-mode instruction picture on the Sun card pops in whenever it appears.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace starlume {

class SunInstructions : public sl::Behaviour {
    SL_COMPONENT(SunInstructions, sl::Behaviour)
public:
    sl::Ref<sl::Image> instructionImage;

    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
