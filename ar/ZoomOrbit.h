#pragma once
// The pinch zoom of the orbit-mode solar system on the Sun card. After each frame's updates, in
// hand-held AR or the mixed view with orbit mode on, it multiplies Zoom by the pinch ratio of the
// fingers (a mouse wheel's notch counts WheelSensitivity), eases currentZoom toward it and scales
// the system to reversedZoom x 0.35 + 0.05. Zoom stays within [0, 1] (and its own limits when
// ZoomClamp), so the system's scale stays within [0.05, 0.4]. The zoom slider and the pinch show
// the same zoom: the slider's value is reversedZoom.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace sl {
class GameObject;
struct Finger;
} // namespace sl

namespace starlume {

class ZoomOrbit : public sl::Behaviour {
    SL_COMPONENT(ZoomOrbit, sl::Behaviour)
public:
    // The first to wake; cleared when it goes.
    static ZoomOrbit* Instance();

    bool IgnoreGuiFingers = true;
    int RequiredFingerCount = 0;
    float WheelSensitivity = 0;
    float Zoom = 50;
    bool ZoomClamp = false;
    float ZoomMin = 0;
    float ZoomMax = 1;
    float Dampening = 10;
    // The system scaled; the Sun card's pivot when none is configured.
    sl::Ref<sl::GameObject> zoomTarget;
    sl::Ref<sl::Slider> zoomSlider;
    float currentZoom = 0, reversedZoom = 0, initZoom = 0;

    void ResetZoom() { Zoom = initZoom; }
    // 1 minus the current zoom: 1 at the largest scale.
    float ReversedZoom() const { return reversedZoom; }
    // Sets the slider and tweens the system to the current zoom's scale (orbit mode only).
    void SetZoomSlider(float nValue);
    // The slider moved to `value`: the zoom follows it at once.
    void FollowSlider(float value);
    // Zoom within [0, 1] and, with ZoomClamp, within [ZoomMin, ZoomMax].
    float ClampZoom(float zoom) const;
    // The system's scale for a reversed zoom.
    static float ScaleFor(float reversed);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void SetZoom();
    float PinchRatio();
    sl::GameObject* Target();

    std::vector<const sl::Finger*> fingers_;
};

} // namespace starlume
