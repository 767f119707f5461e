#pragma once
// The image-target tracking kit as the application sees it: one ImageTargetBehaviour per printed
// card receives status changes and poses at the start of a frame; a state manager lists the
// tracked cards; the camera device, the four tracking modes, the viewer profile, the world-centre
// mode, the camera-image background and the device and ground-plane trackers are switched through
// it. Every such call is recorded, in order, so that tests can check what the shell asked for.
//
// Each world has one kit, the simulated one until the program installs another (a camera kit);
// it delivers at the start of each of its world's frames and goes with its world.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "platform/tracking/CameraPicture.h"
#include "platform/tracking/GroundPlane.h"
#include "platform/tracking/TrackingStatus.h"

namespace sl {
class GameObject;
class World;
} // namespace sl

namespace starlume::tracking {

class ImageTargetBehaviour;

enum class TrackingMode : std::int32_t {
    HandheldAR = 0,
    HandheldARWithDeviceTracking = 1,
    ViewerARWithDeviceTracking = 2,
    ViewerVR = 3,
};
std::string_view ToString(TrackingMode m);

enum class WorldCenterMode : std::int32_t { FirstTarget = 0, SpecificTarget = 1, Device = 2, Camera = 3 };
std::string_view ToString(WorldCenterMode m);

struct TargetPose {
    sl::Vector3 position;
    sl::Quaternion rotation;
};

class TrackingKit {
public:
    virtual ~TrackingKit();

    // The current world's kit.
    static TrackingKit& Instance();
    // Replaces the current world's kit (the simulated one by default); the cards it knew stay known.
    static void Install(std::unique_ptr<TrackingKit> kit);

    // --- the state manager -------------------------------------------------------------------
    void Register(ImageTargetBehaviour* target);
    void Unregister(ImageTargetBehaviour* target);
    // Cards whose status is detected, tracked or extended tracked.
    std::vector<ImageTargetBehaviour*> TrackedTargets() const;
    const std::vector<ImageTargetBehaviour*>& AllTargets() const { return targets_; }
    ImageTargetBehaviour* FindTarget(std::string_view name) const;

    // --- camera and modes --------------------------------------------------------------------
    virtual bool StartCamera();
    virtual void StopCamera();
    bool cameraRunning() const { return cameraRunning_; }
    virtual void SetTrackingMode(TrackingMode mode);
    TrackingMode trackingMode() const { return mode_; }
    virtual void SetWorldCenterMode(WorldCenterMode mode);
    WorldCenterMode worldCenterMode() const { return worldCenter_; }
    virtual void SetViewerProfile(std::string_view profile);
    virtual void SetCameraImageBackground(bool shown);
    bool cameraImageShown() const { return cameraImage_; }
    // The camera's latest picture, with the intrinsics the poses were measured with; nothing
    // before the first one (or for a kit without pictures).
    virtual std::optional<CameraPicture> LatestPicture() const { return std::nullopt; }
    // The picture card mode shows behind its bodies: the latest one while the camera runs and the
    // camera-image background is on.
    std::optional<CameraPicture> BackgroundPicture() const;
    virtual void SetDeviceTrackerEnabled(bool on);
    virtual void SetGroundPlaneTrackerEnabled(bool on);

    // --- device and ground-plane trackers, plane hit test, focus -------------------------------
    // Whether the kit has the positional device tracker and the ground-plane tracker at all, and
    // whether each is running (a tracker the kit lacks never runs).
    virtual bool hasDeviceTracker() const { return false; }
    virtual bool hasGroundPlaneTracker() const { return false; }
    bool deviceTrackerActive() const { return deviceTracker_; }
    bool groundPlaneTrackerActive() const { return groundPlaneTracker_; }
    // Where the ray from `screenPoint` through the AR camera meets the ground plane; with a
    // problem in words when the kit has no plane or the point shows none.
    virtual PlaneHit HitTestPlane(sl::Vector2 screenPoint);
    // Sets the camera's focus mode; false when the camera does not take it.
    virtual bool SetFocusMode(FocusMode mode);
    FocusMode focusMode() const { return focus_; }
    // Binds the targets of freshly loaded scenes to the kit again.
    virtual void ReassociateTargets();
    // Why the camera shows nothing, in words for the user (none: it works, or there is none to
    // have); and whether the source named on the command line does not exist at all (a video file
    // or folder), which the application treats as a start-up error.
    virtual std::string_view cameraProblem() const { return {}; }
    virtual bool cameraSourceMissing() const { return false; }
    // Loads a dataset pair ("00_DIDA.xml" and ".dat") from a folder; false with a message on failure.
    virtual bool LoadDataset(const std::string& folder, std::string& error);

    // The kit's AR camera object, which a card scene assigns.
    sl::Ref<sl::GameObject> arCamera;

    // Calls made to the kit, oldest first ("StartCamera", "SetTrackingMode ViewerVR", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // Applies what arrived since the last frame (statuses and poses); the kit hooks it to the
    // world's frame start.
    virtual void ApplyPending() {}

protected:
    TrackingKit();
    void Record(std::string call);
    // Moves a target's object to its pose and changes its status (notifying its receivers).
    void Report(ImageTargetBehaviour* target, TrackingStatus status, const std::optional<TargetPose>& pose);
    void AttachTo(sl::World& world);

private:
    // At each frame start, after the reports: the AR camera takes the background picture's
    // projection, and gets its own back once there is no picture.
    void FitArCameraToBackground();
    struct Lens {
        float fieldOfView = 60, focalAspect = 1;
        sl::Vector2 lensShift;
    };
    std::optional<Lens> ownLens_; // the AR camera's lens before it was fitted
    std::vector<ImageTargetBehaviour*> targets_;
    std::vector<std::string> calls_;
    bool cameraRunning_ = false;
    TrackingMode mode_ = TrackingMode::HandheldAR;
    WorldCenterMode worldCenter_ = WorldCenterMode::FirstTarget;
    bool cameraImage_ = true;
    sl::Connection frameHook_;
    bool deviceTracker_ = false, groundPlaneTracker_ = false;
    FocusMode focus_ = FocusMode::Normal;
};

// The ray from a screen point through the kit's AR camera, when there is one.
std::optional<sl::Ray> ArCameraRay(const TrackingKit& kit, sl::Vector2 screenPoint);

} // namespace starlume::tracking
