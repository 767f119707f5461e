/*
 * Feeds magnetometer readings to the detector and raises the world's trigger event for each pull
 * found.
 */
#include "vr/MagnetSensor.h"

#include "engine/core/Fields.h"
#include "engine/services/Device.h"
#include "engine/services/ServiceContext.h"

namespace starlume {

// The tag type merely keys the per-world storage, keeping this event apart from others of the same
// type.
sl::Event<>& MagnetSensor::OnCardboardTrigger() { return sl::WorldLocal<struct CardboardTriggerTag, sl::Event<>>(); }

void MagnetSensor::OnEnable() {
    // Readings from before a pause must not form one window with those after it.
    detector_.Clear();
    sl::Device::Shared().magnetometer.switchedOn = true;
}

void MagnetSensor::OnDisable() { sl::Device::Shared().magnetometer.switchedOn = false; }

void MagnetSensor::Update() {
    const std::optional<sl::MagnetReading> reading = sl::Device::Shared().magnetometer.Latest();
    if (!reading) return;
    if (detector_.Add({reading->x, reading->y, reading->z})) {
        ++pulls_;
        OnCardboardTrigger().Raise();
    }
}

void MagnetSensor::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    in.Value("samplesHeld", static_cast<int>(detector_.size()));
    in.Value("pulls", pulls_);
}

} // namespace starlume
