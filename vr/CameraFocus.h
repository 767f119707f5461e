#pragma once
// Keeps the device camera in continuous autofocus and focuses once on a tap on the camera view
// (not on a control) or on the viewer's magnet click. Coming back to the application (focus
// regained, pause ended) restores continuous autofocus even after a tap focus.
#include "engine/core/Component.h"
#include "platform/tracking/GroundPlane.h"

namespace sl {
struct Finger;
}

namespace starlume {

class CameraFocus : public sl::Behaviour {
    SL_COMPONENT(CameraFocus, sl::Behaviour)
public:
    tracking::FocusMode focusMode = tracking::FocusMode::ContinuousAuto;

    void FingerTap(const sl::Finger& finger);
    void MagnetTap();
    void OnPaused(bool paused);
    // The kit has started, the application has its focus back or resumed: continuous autofocus.
    void OnTrackingStarted();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Inspect(sl::Inspector& in) override;

private:
    void FocusOnce();
    sl::Connection taps_, magnet_;
};

} // namespace starlume
