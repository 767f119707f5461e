#include "platform/tracking/SimulatedTrackingKit.h"

#include <filesystem>
#include <fstream>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "platform/tracking/ImageTargetBehaviour.h"

namespace starlume::tracking {

void SimulatedTrackingKit::SetCard(std::string name, TrackingStatus status, std::optional<sl::Vector3> position,
                                   std::optional<sl::Vector3> euler) {
    pending_.push_back({std::move(name), status, position, euler});
}

void SimulatedTrackingKit::ApplyPending() {
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& p : batch) {
        ImageTargetBehaviour* target = FindTarget(p.name);
        if (!target) {
            sl::log::Warn("tracking: no card named \"{}\" is in a loaded scene", p.name);
            continue;
        }
        std::optional<TargetPose> pose;
        if (p.position || p.euler) {
            pose = TargetPose{p.position.value_or(target->transform()->position()),
                              p.euler ? sl::Quaternion::Euler(*p.euler) : target->transform()->rotation()};
        }
        Report(target, p.status, pose);
    }
    if (deviceTrackerActive())
        if (sl::GameObject* camera = arCamera.get()) {
            const sl::AttitudeReading head = sl::Device::Shared().attitude.current();
            camera->transform()->SetLocalRotation(sl::Quaternion::Euler({head.pitch, head.yaw, head.roll}));
        }
}

void SimulatedTrackingKit::SetTrackingMode(TrackingMode mode) {
    if (std::find(refusedModes.begin(), refusedModes.end(), mode) == refusedModes.end()) {
        TrackingKit::SetTrackingMode(mode);
        return;
    }
    Record("SetTrackingMode " + std::string(ToString(mode)) + " refused");
}

PlaneHit SimulatedTrackingKit::HitTestPlane(sl::Vector2 screenPoint) {
    Record("HitTestPlane");
    if (!groundPlaneTrackerActive()) return {false, {}, "The ground-plane tracker is not running."};
    std::optional<sl::Ray> ray = ArCameraRay(*this, screenPoint);
    if (!ray) return {false, {}, "There is no AR camera to look through."};
    const sl::Vector3 start =
        arCamera->transform()->parent() ? arCamera->transform()->parent()->position() : sl::Vector3{0, 0, 0};
    if (auto at = Intersect(*ray, GroundPlane{start + sl::Vector3{0, -deskDepth, 0}, {0, 1, 0}}))
        return {true, *at, {}};
    return {false, {}, "No desk or floor at the centre of the view."};
}

bool SimulatedTrackingKit::LoadDataset(const std::string& folder, std::string& error) {
    TrackingKit::LoadDataset(folder, error);
    namespace fs = std::filesystem;
    for (const char* file : {"00_DIDA.xml", "00_DIDA.dat"}) {
        fs::path p = fs::path(folder) / file;
        std::ifstream in(p, std::ios::binary);
        if (!in || fs::is_directory(p)) {
            error = "the card dataset file " + p.filename().string() + " cannot be read";
            return false;
        }
    }
    return true;
}

} // namespace starlume::tracking
