#pragma once
// The viewer's magnet switch as a scene component: while enabled it switches the magnetometer on,
// reads it every frame into a MagnetPullDetector and raises OnCardboardTrigger on each pull. The
// trigger is one event per world, so a click handler subscribes without holding the sensor.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "vr/MagnetPullDetector.h"

namespace starlume {

// What the magnet trigger's subscribers are called as: no arguments, no result.
using CardboardTrigger = void();

class MagnetSensor : public sl::Behaviour {
    SL_COMPONENT(MagnetSensor, sl::Behaviour)
public:
    static sl::Event<>& OnCardboardTrigger();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

    std::size_t samplesHeld() const { return detector_.size(); }

private:
    MagnetPullDetector detector_;
    int pulls_ = 0;
};

} // namespace starlume
