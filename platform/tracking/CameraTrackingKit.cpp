#include "platform/tracking/CameraTrackingKit.h"

#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "platform/tracking/ImageTargetBehaviour.h"

namespace starlume::tracking {

namespace {
// Rodrigues' formula: the rotation matrix (row-major) of a rotation vector.
void RotationMatrix(const std::array<double, 3>& r, double m[3][3]) {
    double theta = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    if (theta < 1e-12) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = i == j ? 1 : 0;
        return;
    }
    double k[3] = {r[0] / theta, r[1] / theta, r[2] / theta};
    double c = std::cos(theta), s = std::sin(theta), v = 1 - c;
    m[0][0] = c + k[0] * k[0] * v;
    m[0][1] = k[0] * k[1] * v - k[2] * s;
    m[0][2] = k[0] * k[2] * v + k[1] * s;
    m[1][0] = k[1] * k[0] * v + k[2] * s;
    m[1][1] = c + k[1] * k[1] * v;
    m[1][2] = k[1] * k[2] * v - k[0] * s;
    m[2][0] = k[2] * k[0] * v - k[1] * s;
    m[2][1] = k[2] * k[1] * v + k[0] * s;
    m[2][2] = c + k[2] * k[2] * v;
}
} // namespace

TargetPose CameraSpacePose(const std::array<double, 3>& rvec, const std::array<double, 3>& tvec, double mmPerUnit) {
    // The camera's frame has y down; the engine's camera has y up. The card's object points have
    // x right, y to the top edge and z out of the printed face; its scene object has x right, y out
    // of the face and z to the top edge.
    double r[3][3];
    RotationMatrix(rvec, r);
    auto toEngineCamera = [](double x, double y, double z) {
        return sl::Vector3{static_cast<float>(x), static_cast<float>(-y), static_cast<float>(z)};
    };
    // Card axes (in object coordinates) turned into the camera: columns of r.
    sl::Vector3 normal = toEngineCamera(r[0][2], r[1][2], r[2][2]); // object z -> card Y
    sl::Vector3 top = toEngineCamera(r[0][1], r[1][1], r[2][1]); // object y -> card Z
    TargetPose pose;
    pose.rotation = sl::Quaternion::LookRotation(top, normal);
    pose.position = toEngineCamera(tvec[0], tvec[1], tvec[2]) / static_cast<float>(mmPerUnit);
    return pose;
}

CameraTrackingKit::CameraTrackingKit(std::unique_ptr<camera::CameraKitInterface> camera,
                                     camera::FrameSourceChoice source, std::optional<PinholeIntrinsics> intrinsics,
                                     double fieldOfViewDegrees)
    : source_(std::move(source)), camera_(std::move(camera)), intrinsics_(intrinsics),
      fieldOfViewDegrees_(fieldOfViewDegrees) {}

std::optional<CameraPicture> CameraTrackingKit::LatestPicture() const {
    std::shared_ptr<const camera::CameraImage> frame = camera_->LatestFrame();
    // The background upload takes tightly packed RGB only.
    if (!frame || frame->format != camera::PixelFormat::Rgb || frame->stride != frame->width * 3 ||
        !frame->Consistent())
        return std::nullopt;
    if (frame != lastFrame_) {
        lastFrame_ = frame;
        ++frameSerial_;
    }
    const PinholeIntrinsics k =
        intrinsics_.value_or(IntrinsicsFromFieldOfView(frame->width, frame->height, fieldOfViewDegrees_));
    return CameraPicture{frame->width, frame->height, frame->pixels.data(), frameSerial_, k, frame};
}

CameraTrackingKit::~CameraTrackingKit() { camera_->Stop(); }

bool CameraTrackingKit::StartCamera() {
    TrackingKit::StartCamera();
    camera::KitResult r = camera_->Start();
    if (!r.ok) {
        lastError_ = r.message;
        // A video file or folder that is not there was mistyped: the shell says so and the run
        // ends with an error once the user has read it. A webcam that is missing is only noted.
        std::error_code ec;
        sourceMissing_ =
            source_.kind != camera::FrameSourceChoice::Kind::Webcam && !std::filesystem::exists(source_.path, ec);
        sl::log::Warn("camera: {}", r.message);
        return false;
    }
    lastError_.clear();
    return true;
}

void CameraTrackingKit::StopCamera() {
    TrackingKit::StopCamera();
    lastCardPlane_.reset(); // the camera may be moved while it is off
    camera_->Stop();
}

bool CameraTrackingKit::LoadDataset(const std::string& folder, std::string& error) {
    TrackingKit::LoadDataset(folder, error);
    camera::KitResult r = camera_->LoadDataset(folder);
    if (!r.ok) error = r.message;
    return r.ok;
}

std::optional<TargetPose> CameraTrackingKit::PoseOf(const camera::TargetReport& report) const {
    if (!IsFound(report.status)) return std::nullopt;
    sl::GameObject* cam = arCamera.get();
    TargetPose local = CameraSpacePose(report.rvec, report.tvec, kMillimetresPerUnit);
    if (!cam) return local;
    sl::Transform* t = cam->transform();
    return TargetPose{t->TransformPoint(local.position), t->rotation() * local.rotation};
}

void CameraTrackingKit::ApplyPending() {
    camera::TrackingUpdate update = camera_->TakeReports();
    for (const camera::TargetReport& change : update.statusChanges)
        if (ImageTargetBehaviour* target = FindTarget(change.name)) Report(target, change.status, PoseOf(change));
    for (const camera::TargetReport& latest : update.poses)
        if (ImageTargetBehaviour* target = FindTarget(latest.name); target && IsFound(target->status()))
            if (auto pose = PoseOf(latest)) {
                target->transform()->SetPosition(pose->position);
                target->transform()->SetRotation(pose->rotation);
                lastCardPlane_ = GroundPlane{pose->position, pose->rotation * sl::Vector3{0, 1, 0}};
            }
    if (std::string e = camera_->LastError(); !e.empty() && e != lastError_) {
        lastError_ = e;
        sl::log::Warn("camera: {}", e);
    }
}

PlaneHit CameraTrackingKit::HitTestPlane(sl::Vector2 screenPoint) {
    Record("HitTestPlane");
    if (!lastCardPlane_)
        return {false, {}, "The camera has no ground plane yet: lay a card on the desk in view, then place again."};
    std::optional<sl::Ray> ray = ArCameraRay(*this, screenPoint);
    if (!ray) return {false, {}, "There is no AR camera to look through."};
    if (auto at = Intersect(*ray, *lastCardPlane_)) return {true, *at, {}};
    return {false, {}, "The centre of the view is off the desk."};
}

} // namespace starlume::tracking
