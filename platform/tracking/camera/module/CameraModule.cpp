// The camera module: the camera kit and OpenCV behind one exported entry, loaded by the program
// only when a run asks for a camera or a video.
#include "platform/tracking/camera/CameraKit.h"
#include "platform/tracking/camera/CameraModuleEntry.h"

namespace {

std::unique_ptr<starlume::tracking::camera::CameraKitInterface>
MakeKit(starlume::tracking::camera::CameraKitSettings settings) {
    return std::make_unique<starlume::tracking::camera::CameraKit>(std::move(settings));
}

const starlume::tracking::camera::CameraModuleEntry kEntry{starlume::tracking::camera::kCameraModuleVersion, MakeKit};

} // namespace

extern "C" __attribute__((visibility("default"))) const starlume::tracking::camera::CameraModuleEntry*
starlume_camera_module() {
    return &kEntry;
}
