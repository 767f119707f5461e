#pragma once
// The one symbol the camera module exports: a table with the interface version it was built
// against and the function that makes a camera kit. The program looks it up after loading the
// module and refuses a module of another version rather than calling into a mismatched layout.
#include "platform/tracking/camera/CameraKitInterface.h"

#include <memory>

namespace starlume::tracking::camera {

// Raised whenever CameraKitInterface, its settings or the data it returns change shape.
inline constexpr int kCameraModuleVersion = 1;
inline constexpr const char* kCameraModuleEntryName = "starlume_camera_module";

struct CameraModuleEntry {
    int version = kCameraModuleVersion;
    std::unique_ptr<CameraKitInterface> (*makeKit)(CameraKitSettings settings) = nullptr;
};

} // namespace starlume::tracking::camera
