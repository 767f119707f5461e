#include "engine/services/Device.h"

namespace sl {

Device& Device::Shared() {
    static Device device;
    return device;
}

void Device::Update() { camera.DeliverAnswers(); }

void Device::Reset() {
    camera.Reset();
    network.Reset();
    vibration.ClearLog();
    magnetometer.Reset();
    quit.Reset();
}

} // namespace sl
