#pragma once
// The tracking kit of tests and scripts: cards are "seen" when told, at a given world pose. It has
// both trackers; with the device tracker running, the AR camera turns with the device's attitude
// (a phone held in the hand), and the ground plane is a desk `deskDepth` below the AR camera's
// start, which a ray from the camera finds once the camera looks down at it. It can show a
// backdrop as its camera picture: a still, or a sequence of stills played as a video.
#include <cstdint>
#include <memory>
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

    struct Still {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgb; // width * height * 3 bytes, rows from the top
    };
    // The camera picture from now on: `frames` in turn at `framesPerSecond` of world time (one
    // frame: a still), with the intrinsics of the camera that took them. No frames: no picture.
    void SetBackdrop(std::vector<std::shared_ptr<const Still>> frames, double framesPerSecond,
                     const PinholeIntrinsics& intrinsics);
    std::optional<CameraPicture> LatestPicture() const override;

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
    std::vector<std::shared_ptr<const Still>> backdrop_;
    double backdropRate_ = 0;
    std::uint64_t backdropGeneration_ = 0;
    PinholeIntrinsics backdropIntrinsics_;
    struct Pending {
        std::string name;
        TrackingStatus status;
        std::optional<sl::Vector3> position, euler;
    };
    std::vector<Pending> pending_;
};

} // namespace starlume::tracking
