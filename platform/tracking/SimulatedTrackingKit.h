#pragma once
// The tracking kit of tests and scripts: cards are "seen" when told, at a given world pose.
#include <optional>
#include <string>
#include <vector>

#include "platform/tracking/TrackingKit.h"

namespace starlume::tracking {

class SimulatedTrackingKit : public TrackingKit {
public:
    // Takes effect at the start of the next frame, as a camera report would.
    void SetCard(std::string name, TrackingStatus status, std::optional<sl::Vector3> position = std::nullopt,
                 std::optional<sl::Vector3> eulerDegrees = std::nullopt);
    void ApplyPending() override;
    bool LoadDataset(const std::string& folder, std::string& error) override;

private:
    struct Pending {
        std::string name;
        TrackingStatus status;
        std::optional<sl::Vector3> position, euler;
    };
    std::vector<Pending> pending_;
};

} // namespace starlume::tracking
