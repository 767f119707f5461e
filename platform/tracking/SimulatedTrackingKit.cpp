#include "platform/tracking/SimulatedTrackingKit.h"

#include <filesystem>
#include <fstream>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/world/World.h"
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

void SimulatedTrackingKit::SetBackdrop(std::vector<std::shared_ptr<const Still>> frames, double framesPerSecond,
                                       const PinholeIntrinsics& intrinsics) {
    backdrop_ = std::move(frames);
    backdropRate_ = framesPerSecond;
    ++backdropGeneration_;
    backdropIntrinsics_ = intrinsics;
}

std::optional<CameraPicture> SimulatedTrackingKit::LatestPicture() const {
    if (backdrop_.empty()) return std::nullopt;
    std::size_t index = 0;
    if (backdrop_.size() > 1 && backdropRate_ > 0)
        if (const sl::World* world = sl::World::Current())
            index = static_cast<std::size_t>(world->time.unscaledTime * backdropRate_) % backdrop_.size();
    const std::shared_ptr<const Still>& still = backdrop_[index];
    if (!still || still->width <= 0 || still->height <= 0 ||
        still->rgb.size() < static_cast<std::size_t>(still->width) * static_cast<std::size_t>(still->height) * 3)
        return std::nullopt;
    // A new backdrop is new pictures, even at the same index: the front end uploads it again.
    const std::uint64_t serial = (backdropGeneration_ << 32) + index + 1;
    return CameraPicture{still->width, still->height, still->rgb.data(), serial, backdropIntrinsics_, still};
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
