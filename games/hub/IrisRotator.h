#pragma once
// The iris ring around a game's picture: it turns about its forward axis by `speed` degrees a
// second, slowly while a round is open and fast once it is solved.
#include "engine/core/Component.h"

namespace starlume::games {

class IrisRotator : public sl::Behaviour {
    SL_COMPONENT(IrisRotator, sl::Behaviour)
public:
    static constexpr float kOpenSpeed = -15;
    static constexpr float kSolvedSpeed = -80;
    // What the device does for a plain "vibrate" request.
    static constexpr int kDefaultVibrationMs = 400;

    float speed = kOpenSpeed;

    void Update() override;
    void Vibrate();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume::games
