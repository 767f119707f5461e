#pragma once
// The device services a phone would give the application, in their desktop form: camera
// permission, network reachability, vibration, the magnetometer and quitting.
//
// Device::Shared() is the one the front end, the headless runner and the application use; tests
// call Reset() between cases. The front end and the headless runner call Update() once a frame on
// the main thread.
#include "engine/services/device/CameraPermission.h"
#include "engine/services/device/Magnetometer.h"
#include "engine/services/device/QuitSignal.h"
#include "engine/services/device/Reachability.h"
#include "engine/services/device/Vibrator.h"

namespace sl {

class Device {
public:
    static Device& Shared();

    CameraPermission camera;
    Reachability network;
    Vibrator vibration;
    Magnetometer magnetometer;
    QuitSignal quit;

    // Delivers the answers to camera permission requests.
    void Update();
    // Everything back to its defaults; the vibration log is emptied.
    void Reset();
};

} // namespace sl
