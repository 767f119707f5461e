#pragma once
// The device services a phone would give the application, in their desktop form: camera
// permission, network reachability, vibration, the magnetometer, the head attitude (gyroscope)
// and quitting.
//
// Device::Shared() is the current world's, made on first use (so each world, a test's too, starts
// from the defaults). The world calls Update() at the start of every frame on the main thread.
#include "engine/services/device/Attitude.h"
#include "engine/services/device/CameraPermission.h"
#include "engine/services/device/Magnetometer.h"
#include "engine/services/device/QuitSignal.h"
#include "engine/services/device/Reachability.h"
#include "engine/services/device/Vibrator.h"

namespace sl {

class Device {
public:
    // The current world's device services.
    static Device& Shared();

    CameraPermission camera;
    Reachability network;
    Vibrator vibration;
    Magnetometer magnetometer;
    Attitude attitude;
    QuitSignal quit;

    // Delivers the answers to camera permission requests.
    void Update();
};

} // namespace sl
