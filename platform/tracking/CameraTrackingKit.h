#pragma once
// The tracking kit on a real camera: the OpenCV camera kit runs on its own thread, and at the start
// of each frame its status changes and poses reach the cards of the loaded scenes. Poses arrive in
// millimetres in the camera's frame and are placed relative to the kit's AR camera object, at
// kMillimetresPerUnit millimetres per scene unit, with the card lying in its object's XZ plane
// (Y is the card's normal, Z points to the card's top edge).
//
// A webcam stands still on a desk, so the kit serves as its own device tracker, and the ground
// plane it offers is the plane of the last card it saw (cards lie on the desk); until a card has
// been seen, and again after the camera stops, it has no plane and says so.
//
// The camera kit itself comes from outside (from the camera module, see CameraModule.h, or made
// directly where OpenCV is linked anyway), so this class needs no OpenCV.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/tracking/TrackingKit.h"
#include "platform/tracking/camera/CameraKitInterface.h"

namespace starlume::tracking {

class CameraTrackingKit : public TrackingKit {
public:
    static constexpr double kMillimetresPerUnit = 10.0;

    // `source` is what the kit reads from (to tell a mistyped video path from a camera that fails).
    // `source` is what the kit reads from (to tell a mistyped video path from a camera that fails).
    // `intrinsics`: those the tracker was configured with; otherwise the pictures' own are
    // estimated from their size and the horizontal field of view, as the tracker does.
    explicit CameraTrackingKit(std::unique_ptr<camera::CameraKitInterface> camera,
                               camera::FrameSourceChoice source = {},
                               std::optional<PinholeIntrinsics> intrinsics = std::nullopt,
                               double fieldOfViewDegrees = 60.0);
    ~CameraTrackingKit() override;

    bool StartCamera() override;
    void StopCamera() override;
    bool LoadDataset(const std::string& folder, std::string& error) override;
    void ApplyPending() override;

    // Why the camera could not start or stopped delivering, for the user.
    const std::string& lastError() const { return lastError_; }
    std::optional<CameraPicture> LatestPicture() const override;
    std::string_view cameraProblem() const override { return lastError_; }
    bool cameraSourceMissing() const override { return sourceMissing_; }
    bool hasDeviceTracker() const override { return true; }
    bool hasGroundPlaneTracker() const override { return true; }
    PlaneHit HitTestPlane(sl::Vector2 screenPoint) override;
    std::shared_ptr<const camera::CameraImage> LatestFrame() const { return camera_->LatestFrame(); }
    camera::CameraKitInterface& kit() { return *camera_; }

private:
    std::optional<TargetPose> PoseOf(const camera::TargetReport& report) const;
    camera::FrameSourceChoice source_;
    std::unique_ptr<camera::CameraKitInterface> camera_;
    std::string lastError_;
    std::optional<PinholeIntrinsics> intrinsics_;
    double fieldOfViewDegrees_;
    // The frame last handed out and its serial: a new frame is a new buffer.
    mutable std::shared_ptr<const camera::CameraImage> lastFrame_;
    mutable std::uint64_t frameSerial_ = 0;
    bool sourceMissing_ = false;
    std::optional<GroundPlane> lastCardPlane_;
};

// Rotation and position of a card in the AR camera's local space (engine axes, scene units) from
// an OpenCV rotation vector and translation in millimetres.
TargetPose CameraSpacePose(const std::array<double, 3>& rvec, const std::array<double, 3>& tvecMm, double mmPerUnit);

} // namespace starlume::tracking
