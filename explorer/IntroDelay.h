#pragma once
// Holds the explorer's camera controller back for a tenth of a second after the scene loads,
// then enables it and steps aside.
#include "engine/core/Component.h"

namespace starlume {

class CamController;

class IntroDelay : public sl::Behaviour {
    SL_COMPONENT(IntroDelay, sl::Behaviour)
public:
    static constexpr float kDelay = 0.1f;

    sl::Ref<CamController> cc;
    float introDelay = 0;

    void Update() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
