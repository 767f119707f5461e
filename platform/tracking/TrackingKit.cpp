#include "platform/tracking/TrackingKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "platform/tracking/ArCameraFit.h"
#include "platform/tracking/ImageTargetBehaviour.h"
#include "platform/tracking/SimulatedTrackingKit.h"

namespace starlume::tracking {

std::string_view ToString(TrackingMode m) {
    switch (m) {
    case TrackingMode::HandheldAR: return "HandheldAR";
    case TrackingMode::HandheldARWithDeviceTracking: return "HandheldARWithDeviceTracking";
    case TrackingMode::ViewerARWithDeviceTracking: return "ViewerARWithDeviceTracking";
    case TrackingMode::ViewerVR: return "ViewerVR";
    }
    return "HandheldAR";
}

std::string_view ToString(WorldCenterMode m) {
    switch (m) {
    case WorldCenterMode::FirstTarget: return "FIRST_TARGET";
    case WorldCenterMode::SpecificTarget: return "SPECIFIC_TARGET";
    case WorldCenterMode::Device: return "DEVICE";
    case WorldCenterMode::Camera: return "CAMERA";
    }
    return "FIRST_TARGET";
}

TrackingKit::TrackingKit() {
    if (sl::World* world = sl::World::Current()) AttachTo(*world);
}

TrackingKit::~TrackingKit() = default;

TrackingKit& TrackingKit::Instance() { return sl::SharedService<TrackingKit, SimulatedTrackingKit>(); }

void TrackingKit::Install(std::unique_ptr<TrackingKit> kit) {
    sl::World& world = sl::World::Get();
    if (TrackingKit* old = world.services().Find<TrackingKit>(); old && kit)
        kit->targets_ = old->targets_; // cards already in the scenes stay known
    if (kit) kit->AttachTo(world);
    if (kit) world.services().Install<TrackingKit>(std::move(kit));
    else world.services().Erase<TrackingKit>();
}

void TrackingKit::AttachTo(sl::World& world) {
    frameHook_ = world.onFrameStart.Connect([this] {
        ApplyPending();
        FitArCameraToBackground();
    });
}

std::optional<CameraPicture> TrackingKit::BackgroundPicture() const {
    if (!cameraRunning_ || !cameraImage_) return std::nullopt;
    return LatestPicture();
}

void TrackingKit::FitArCameraToBackground() {
    sl::GameObject* go = arCamera.get();
    sl::Camera* camera = go ? go->GetComponent<sl::Camera>() : nullptr;
    if (!camera) return;
    std::optional<CameraPicture> picture = BackgroundPicture();
    if (!picture) {
        if (ownLens_) {
            camera->fieldOfView = ownLens_->fieldOfView;
            camera->focalAspect = ownLens_->focalAspect;
            camera->lensShift = ownLens_->lensShift;
            ownLens_.reset();
        }
        return;
    }
    if (!ownLens_) ownLens_ = Lens{camera->fieldOfView, camera->focalAspect, camera->lensShift};
    const sl::Rect viewport = camera->pixelRect();
    FitCameraToPicture(*camera, *picture, viewport.width, viewport.height);
}

void TrackingKit::Register(ImageTargetBehaviour* t) {
    if (std::find(targets_.begin(), targets_.end(), t) == targets_.end()) targets_.push_back(t);
}

void TrackingKit::Unregister(ImageTargetBehaviour* t) { std::erase(targets_, t); }

std::vector<ImageTargetBehaviour*> TrackingKit::TrackedTargets() const {
    std::vector<ImageTargetBehaviour*> out;
    for (auto* t : targets_)
        if (IsFound(t->status())) out.push_back(t);
    return out;
}

ImageTargetBehaviour* TrackingKit::FindTarget(std::string_view name) const {
    for (auto* t : targets_)
        if (t->name() == name) return t;
    return nullptr;
}

void TrackingKit::Record(std::string call) { calls_.push_back(std::move(call)); }

bool TrackingKit::StartCamera() {
    Record("StartCamera");
    cameraRunning_ = true;
    return true;
}

void TrackingKit::StopCamera() {
    Record("StopCamera");
    cameraRunning_ = false;
}

void TrackingKit::SetTrackingMode(TrackingMode m) {
    Record("SetTrackingMode " + std::string(ToString(m)));
    mode_ = m;
}

void TrackingKit::SetWorldCenterMode(WorldCenterMode m) {
    Record("SetWorldCenterMode " + std::string(ToString(m)));
    worldCenter_ = m;
}

void TrackingKit::SetViewerProfile(std::string_view profile) { Record("SetViewerProfile " + std::string(profile)); }

void TrackingKit::SetCameraImageBackground(bool shown) {
    Record(std::string("SetCameraImageBackground ") + (shown ? "on" : "off"));
    cameraImage_ = shown;
}

void TrackingKit::SetDeviceTrackerEnabled(bool on) {
    Record(std::string("SetDeviceTracker ") + (on ? "on" : "off"));
    deviceTracker_ = on && hasDeviceTracker();
}

void TrackingKit::SetGroundPlaneTrackerEnabled(bool on) {
    Record(std::string("SetGroundPlaneTracker ") + (on ? "on" : "off"));
    groundPlaneTracker_ = on && hasGroundPlaneTracker();
}

PlaneHit TrackingKit::HitTestPlane(sl::Vector2) {
    Record("HitTestPlane");
    return {false, {}, "This tracking kit finds no ground plane."};
}

bool TrackingKit::SetFocusMode(FocusMode mode) {
    Record("SetFocusMode " + std::string(ToString(mode)));
    focus_ = mode;
    return true;
}

std::optional<sl::Ray> ArCameraRay(const TrackingKit& kit, sl::Vector2 screenPoint) {
    sl::GameObject* go = kit.arCamera.get();
    sl::Camera* camera = go ? go->GetComponent<sl::Camera>() : nullptr;
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(screenPoint);
}

void TrackingKit::ReassociateTargets() { Record("ReassociateTargets"); }

bool TrackingKit::LoadDataset(const std::string& folder, std::string&) {
    Record("LoadDataset " + folder);
    return true;
}

void TrackingKit::Report(ImageTargetBehaviour* target, TrackingStatus status, const std::optional<TargetPose>& pose) {
    if (pose) {
        sl::Transform* t = target->transform();
        t->SetPosition(pose->position);
        t->SetRotation(pose->rotation);
    }
    target->SetStatus(status);
}

} // namespace starlume::tracking
