/*
 * Drives the viewer rig from the scene state and the head's attitude. Update switches the centre
 * camera on or off for the state, adds key turns to the attitude and applies it to the head; in
 * the mixed state it also moves the pivot to the AR camera. LateUpdate then lets the menu canvas
 * drift after the head, so it works with the rotation set in the same frame. The latest rig to
 * wake is the world's instance, which other components reach through instance().
 */
#include "vr/VRCamera.h"

#include <cmath>

#include "ar/GlobalARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/services/ServiceContext.h"
#include "engine/world/World.h"
#include "platform/tracking/TrackingKit.h"
#include "vr/VRManager.h"

namespace starlume {
namespace {

using State = GlobalARManager::SceneState;

VRCamera*& Slot() { return sl::WorldLocal<VRCamera, VRCamera*>(); }

// A local yaw in -180..180 (Euler angles read back in 0..360).
float SignedYaw(const sl::Transform* t) {
    // 350 becomes -10, while 180 stays 180.
    float y = t->localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

} // namespace

VRCamera* VRCamera::instance() { return Slot(); }

void VRCamera::Awake() { Slot() = this; }

void VRCamera::OnDestroy() {
    // A rig that woke later keeps its place when an older one is destroyed.
    if (Slot() == this) Slot() = nullptr;
}

bool VRCamera::InViewerState() const {
    const State s = GlobalARManager::CurrentState();
    return s == State::VR || s == State::Mixed;
}

sl::Camera* VRCamera::centreCamera() const {
    sl::GameObject* head = vrCamera.get();
    return head ? head->GetComponent<sl::Camera>() : nullptr;
}

void VRCamera::Update() {
    const bool viewer = InViewerState();
    if (sl::Camera* camera = centreCamera()) {
        // Each eye is moved by half the separation; zero puts both at the same point.
        camera->stereoHalfSeparation = viewer && stereo ? eyeSeparation * 0.5f : 0.f;
        // Outside the viewer states the camera stays but draws no layer and clears nothing, so it
        // leaves the picture already there untouched.
        camera->cullingMask = viewer ? ~0 : 0;
        camera->clearFlags = viewer ? sl::CameraClearFlags::SolidColor : sl::CameraClearFlags::Nothing;
    }
    if (!viewer) return;

    sl::Attitude& attitude = sl::Device::Shared().attitude;
    const sl::Input& in = sl::World::Get().input();
    // Unscaled time keeps the turning speed the same when the game's time is slowed or stopped.
    const float step = keyTurnSpeed * sl::World::Get().time.unscaledDeltaTime;
    const float yaw = (in.GetKey("Right") ? step : 0.f) - (in.GetKey("Left") ? step : 0.f);
    const float pitch = (in.GetKey("Down") ? step : 0.f) - (in.GetKey("Up") ? step : 0.f);
    // Opposite keys cancel out. The turn comes before the attitude is read below, so it shows in
    // this very frame.
    if (yaw != 0 || pitch != 0) attitude.Turn(pitch, yaw);
    const sl::AttitudeReading head = attitude.current();
    if (sl::GameObject* go = vrCamera.get())
        go->transform()->SetLocalRotation(sl::Quaternion::Euler({head.pitch, head.yaw, head.roll}));

    // Here the position comes from the tracked camera and the rotation still from the head's
    // attitude.
    if (GlobalARManager::CurrentState() == State::Mixed)
        if (sl::GameObject* arCamera = tracking::TrackingKit::Instance().arCamera.get())
            if (sl::GameObject* pivot = vrPivot.get())
                pivot->transform()->SetPosition(arCamera->transform()->position());
}

float VRCamera::DriftedMenuYaw(float menuYaw, float headYaw) {
    // Yaws run from -180 to 180, so menu -179 and head 179 give d = 358 though they are 2 degrees
    // apart. The upper bound treats such pairs as close, and LerpAngle turns the short way across
    // the seam.
    const float d = std::abs(headYaw - menuYaw);
    if (d > kMenuSlack && d < 360 - kMenuSlack) return sl::mathf::LerpAngle(menuYaw, headYaw, kMenuDrift);
    return menuYaw;
}

void VRCamera::LateUpdate() {
    if (!InViewerState()) return;
    sl::GameObject* head = vrCamera.get();
    sl::GameObject* pivot = vrCanvasPivot.get();
    if (!head || !pivot) return;
    const float menuYaw = SignedYaw(pivot->transform());
    const float next = DriftedMenuYaw(menuYaw, SignedYaw(head->transform()));
    // Pitch and roll are set to zero, so the menu stays level however the head leans. Within the
    // slack nothing is written.
    if (next != menuYaw) pivot->transform()->SetLocalEulerAngles({0, next, 0});
}

void VRCamera::OnClickMenu() {
    VRManager* manager = VRManager::instance();
    sl::GameObject* menu = manager ? manager->VRMenuUI.get() : nullptr;
    sl::GameObject* head = vrCamera.get();
    if (!menu || !head) return;
    menu->SetActive(true);
    const sl::Transform* t = head->transform();
    // Uses the head's full direction, so looking up or down places the menu higher or lower.
    menu->transform()->SetPosition(t->position() + t->forward() * menuDistance);
}

void VRCamera::DisableBackGroundPlane() { StartRoutine("IESetBackgroundPlane", IESetBackgroundPlane(false)); }
void VRCamera::EnableBackGroundPlane() { StartRoutine("IESetBackgroundPlane", IESetBackgroundPlane(true)); }

sl::Routine VRCamera::IESetBackgroundPlane(bool shown) {
    co_await sl::NextFrame();
    // The plane is looked up by name on first need and then remembered.
    if (!backgroundPlane.get())
        if (sl::GameObject* head = vrCamera.get())
            if (sl::Transform* child = head->transform()->Find("BackgroundPlane"))
                backgroundPlane = child->gameObject();
    // The reference is read again on each pass because the plane may vanish during the wait. The
    // loop ends once a later frame finds the wanted state still in place.
    while (sl::GameObject* plane = backgroundPlane.get()) {
        if (plane->activeSelf() == shown) break;
        plane->SetActive(shown);
        co_await sl::NextFrame();
    }
}

void VRCamera::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cameraHeight, vrPivot, vrCamera, vrCanvasPivot, vrCanvasContainer, backgroundPlane, directionalLights,
              eyeSeparation, stereo, keyTurnSpeed, menuDistance);
}

} // namespace starlume
