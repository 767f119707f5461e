#include "platform/tracking/SimulatedTrackingKit.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Transform.h"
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
