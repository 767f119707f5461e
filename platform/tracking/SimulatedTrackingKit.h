#pragma once
// The tracking kit of tests and scripts: cards are "seen" when told, at a given world pose. It has
// both trackers; with the device tracker running, the AR camera turns with the device's attitude
// (a phone held in the hand), and the ground plane is a desk `deskDepth` below the AR camera's
// start, which a ray from the camera finds once the camera looks down at it.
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

    bool hasDeviceTracker() const override { return true; }
    bool hasGroundPlaneTracker() const override { return true; }
    PlaneHit HitTestPlane(sl::Vector2 screenPoint) override;
    void SetTrackingMode(TrackingMode mode) override;

    // Scene units from the AR camera's start down to the desk.
    float deskDepth = 3;
    // Modes the kit refuses (a device without a viewer mode, say): asked for, they leave the mode
    // as it was.
    std::vector<TrackingMode> refusedModes;

private:
    struct Pending {
        std::string name;
        TrackingStatus status;
        std::optional<sl::Vector3> position, euler;
    };
    std::vector<Pending> pending_;
};

} // namespace starlume::tracking
