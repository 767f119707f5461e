#pragma once
// The synchronous core of the camera tracking kit: give it frames, get the cards it sees.
// Detection (ORB features, one descriptor lookup in the whole dataset, RANSAC homography) finds
// cards, one window of the frame per frame; optical flow on their points follows them between
// frames while detection goes on where no card is followed; solvePnP gives
// poses in millimetres; a One-Euro filter on the corners keeps still cards steady.
#include "platform/tracking/camera/CameraImage.h"
#include "platform/tracking/camera/CameraIntrinsics.h"
#include "platform/tracking/camera/KitResult.h"
#include "platform/tracking/camera/TargetReport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace starlume::tracking::camera {

struct TrackerSettings {
    // Configured intrinsics; when absent they are estimated from the frame size and fieldOfView.
    std::optional<CameraIntrinsics> intrinsics;
    double fieldOfViewDegrees = kDefaultFieldOfViewDegrees;
    bool smoothing = true;
    // Each frame searches one detection window for cards not yet followed; while some cards are
    // followed, only every this many frames does (following them is most of such a frame's work,
    // and a card coming into view is found a frame or two later).
    int detectionInterval = 2;
};

class CardTracker {
public:
    explicit CardTracker(TrackerSettings settings = {});
    ~CardTracker();
    CardTracker(CardTracker&&) noexcept;
    CardTracker& operator=(CardTracker&&) noexcept;

    // Loads FOLDER/STEM.xml and FOLDER/STEM.dat, replacing any loaded targets. On failure the
    // previous targets stay loaded.
    KitResult LoadDataset(const std::string& folder, const std::string& stem = "00_DIDA");
    std::vector<std::string> TargetNames() const;

    // One report per card that is not NO_POSE, plus one for each card that became NO_POSE in this
    // frame. An empty or inconsistent image is skipped and yields no reports.
    std::vector<TargetReport> ProcessFrame(const CameraImage& image, double timestampSeconds);
    // Every card to NO_POSE (reported by the next frames as nothing), e.g. when the camera stops.
    void Reset();

    void SetIntrinsics(std::optional<CameraIntrinsics> intrinsics);
    const TrackerSettings& Settings() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace starlume::tracking::camera
