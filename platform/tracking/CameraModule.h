#pragma once
// Loads the camera module (the camera kit with OpenCV, a shared library beside the program) and
// makes a camera kit from it. Only runs that ask for a camera or a video call this, so every other
// run starts without OpenCV's libraries. The module stays loaded until the process ends: kits
// made from it may live until the world that owns them goes.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/tracking/camera/CameraKitInterface.h"

namespace starlume::tracking {

// The module's file name, beside the program.
inline constexpr const char* kCameraModuleFileName = "starlume-camera.so";

// The module's path: STARLUME_CAMERA_MODULE when set, else kCameraModuleFileName in the folder of
// the running program.
std::filesystem::path CameraModulePath();

struct CameraModuleResult {
    std::unique_ptr<camera::CameraKitInterface> kit; // null on failure
    bool notInstalled = false; // the module file is not there
    std::string error; // for the user, on failure
};

CameraModuleResult OpenCameraModule(const camera::CameraKitSettings& settings);

} // namespace starlume::tracking
