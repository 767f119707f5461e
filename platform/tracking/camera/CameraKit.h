#pragma once
// The camera tracking kit: reads frames on its own thread, runs the CardTracker on them, and hands
// the main thread what changed. The main thread calls TakeReports() at the start of its frame and
// LatestFrame() for the camera background; nothing here needs OpenCV headers. What each call does
// is described in CameraKitInterface.h.
#include "platform/tracking/camera/CameraKitInterface.h"

#include <memory>

namespace starlume::tracking::camera {

class CameraKit final : public CameraKitInterface {
public:
    explicit CameraKit(CameraKitSettings settings);
    ~CameraKit() override; // stops the camera
    CameraKit(const CameraKit&) = delete;
    CameraKit& operator=(const CameraKit&) = delete;

    KitResult LoadDataset(const std::string& folder, const std::string& stem = "00_DIDA") override;
    std::vector<std::string> TargetNames() const override;
    KitResult Start() override;
    void Stop() override;
    bool Running() const override;
    bool SourceEnded() const override;
    std::string LastError() const override;
    void SetTrackerActive(bool active) override;
    bool TrackerActive() const override;
    TrackingUpdate TakeReports() override;
    std::shared_ptr<const CameraImage> LatestFrame() const override;
    bool WaitForFrames(std::uint64_t frames, std::chrono::milliseconds timeout) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace starlume::tracking::camera
