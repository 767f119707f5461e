/*
 * Turns finger taps and magnet clicks into a single focus request and sets the continuous mode
 * again on start and on resume. The subscriptions last from OnEnable to OnDisable.
 */
#include "vr/CameraFocus.h"

#include "engine/core/Fields.h"
#include "engine/input/Gestures.h"
#include "engine/services/ServiceContext.h"
#include "platform/tracking/TrackingKit.h"
#include "vr/MagnetSensor.h"

namespace starlume {

using tracking::FocusMode;

void CameraFocus::OnEnable() {
    // Both handlers capture this, so they must be disconnected before the component goes away.
    taps_ = sl::Service<sl::Gestures>().onFingerTap.Connect([this](const sl::Finger& f) { FingerTap(f); });
    magnet_ = MagnetSensor::OnCardboardTrigger().Connect([this] { MagnetTap(); });
}

void CameraFocus::OnDisable() {
    taps_.Disconnect();
    magnet_.Disconnect();
}

void CameraFocus::Start() { OnTrackingStarted(); }

void CameraFocus::OnTrackingStarted() { tracking::TrackingKit::Instance().SetFocusMode(FocusMode::ContinuousAuto); }

void CameraFocus::OnPaused(bool paused) {
    if (!paused) OnTrackingStarted();
}

void CameraFocus::FocusOnce() {
    // The field changes only if the kit accepts the mode, so a refused request leaves it as it
    // was.
    if (tracking::TrackingKit::Instance().SetFocusMode(FocusMode::TriggerAuto)) focusMode = FocusMode::TriggerAuto;
}

void CameraFocus::FingerTap(const sl::Finger& finger) {
    if (finger.isOverGui) return; // a tap on a control is for the control
    FocusOnce();
}

void CameraFocus::MagnetTap() { FocusOnce(); }

void CameraFocus::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, focusMode);
}

} // namespace starlume
