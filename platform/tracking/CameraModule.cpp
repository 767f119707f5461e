#include "platform/tracking/CameraModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/tracking/camera/CameraModuleEntry.h"

namespace starlume::tracking {
namespace {

// Loads the module once per process; later calls get the same entry (or the same failure).
const camera::CameraModuleEntry* LoadEntry(const std::filesystem::path& path, CameraModuleResult& result) {
    static std::mutex mutex;
    static const camera::CameraModuleEntry* entry = nullptr;
    std::lock_guard lock(mutex);
    if (entry) return entry;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.notInstalled = true;
        result.error = "the camera kit is not installed (" + path.string() + " is missing)";
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        result.error = "the camera kit could not be loaded: " + std::string(why ? why : path.string());
        return nullptr;
    }
    using EntryFunction = const camera::CameraModuleEntry* (*)();
    auto function = reinterpret_cast<EntryFunction>(dlsym(handle, camera::kCameraModuleEntryName));
    const camera::CameraModuleEntry* found = function ? function() : nullptr;
    if (!found || !found->makeKit) {
        result.error = "the camera kit in " + path.string() + " has no entry point";
        dlclose(handle);
        return nullptr;
    }
    if (found->version != camera::kCameraModuleVersion) {
        result.error = "the camera kit in " + path.string() + " is of another version (" +
                       std::to_string(found->version) + ", this program needs " +
                       std::to_string(camera::kCameraModuleVersion) + ")";
        dlclose(handle);
        return nullptr;
    }
    entry = found; // the handle is kept open for the rest of the process
    return entry;
}

} // namespace

std::filesystem::path CameraModulePath() {
    if (const char* given = std::getenv("STARLUME_CAMERA_MODULE"); given && *given) return given;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : program.parent_path()) / kCameraModuleFileName;
}

CameraModuleResult OpenCameraModule(const camera::CameraKitSettings& settings) {
    CameraModuleResult result;
    if (const camera::CameraModuleEntry* entry = LoadEntry(CameraModulePath(), result))
        result.kit = entry->makeKit(settings);
    return result;
}

} // namespace starlume::tracking
