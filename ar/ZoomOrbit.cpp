#include "ar/ZoomOrbit.h"

#include <algorithm>

#include "ar/GlobalARManager.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"

namespace starlume {
namespace {

using State = GlobalARManager::SceneState;

ZoomOrbit*& TheInstance() { return sl::WorldLocal<ZoomOrbit, ZoomOrbit*>(); }

PlanetsARManager* OrbitModeManager() {
    PlanetsARManager* m = PlanetsARManager::Instance();
    return m && m->isMode2On ? m : nullptr;
}

// A zoom of exactly 0 would stay 0 under any pinch.
constexpr float kSmallestPinchedZoom = 1e-3f;

} // namespace

ZoomOrbit* ZoomOrbit::Instance() { return TheInstance(); }

void ZoomOrbit::Awake() {
    if (!TheInstance()) TheInstance() = this;
}

void ZoomOrbit::OnDestroy() {
    if (TheInstance() == this) TheInstance() = nullptr;
}

float ZoomOrbit::ClampZoom(float zoom) const {
    float lo = 0, hi = 1;
    if (ZoomClamp) {
        lo = std::clamp(ZoomMin, 0.f, 1.f);
        hi = std::clamp(ZoomMax, lo, 1.f);
    }
    return std::clamp(zoom, lo, hi);
}

float ZoomOrbit::ScaleFor(float reversed) { return std::clamp(reversed, 0.f, 1.f) * 0.35f + 0.05f; }

void ZoomOrbit::Start() {
    Zoom = ClampZoom(Zoom);
    currentZoom = Zoom;
    reversedZoom = 1 - currentZoom;
    if (GlobalARManager::CurrentState() != State::AR)
        if (PlanetsARManager* m = PlanetsARManager::Instance()) SetZoomSlider(m->currentSunScaling);
    initZoom = Zoom;
}

sl::GameObject* ZoomOrbit::Target() {
    if (!zoomTarget)
        if (PlanetsARManager* m = PlanetsARManager::Instance())
            if (sl::GameObject* sun = m->sunCard.get())
                if (auto* marker = sun->GetComponent<PlanetMarkerScript>(); marker && marker->pivot)
                    zoomTarget = marker->pivot->gameObject();
    return zoomTarget.get();
}

float ZoomOrbit::PinchRatio() {
    sl::Gestures& gestures = sl::Service<sl::Gestures>();
    gestures.GetFingers(IgnoreGuiFingers, RequiredFingerCount, fingers_);
    if (fingers_.size() >= 2) return sl::Gestures::PinchRatio(fingers_);
    if (!gestures.fingers().empty()) return 1; // fingers that do not count: no pinch
    const sl::Input& in = sl::Service<sl::Input>();
    float ratio = in.pinchRatio(); // a pinch given as a ratio, without fingers
    const float scroll = in.mouseScrollDelta();
    if (WheelSensitivity != 0 && scroll != 0) ratio *= scroll > 0 ? 1 - WheelSensitivity : 1 + WheelSensitivity;
    return ratio;
}

void ZoomOrbit::LateUpdate() {
    const State state = GlobalARManager::CurrentState();
    if ((state != State::AR && state != State::Mixed) || !OrbitModeManager()) return;
    const float ratio = PinchRatio();
    if (ratio != 1) Zoom = ClampZoom(std::max(Zoom, kSmallestPinchedZoom) * ratio);
    else Zoom = ClampZoom(Zoom);
    currentZoom = sl::Gestures::Dampen(currentZoom, Zoom, Dampening, sl::Service<sl::Time>().deltaTime);
    reversedZoom = 1 - currentZoom;
    SetZoom();
    if (sl::Slider* slider = zoomSlider.get()) slider->SetValueWithoutNotify(std::clamp(reversedZoom, 0.f, 1.f));
}

void ZoomOrbit::SetZoom() {
    const float a = ScaleFor(reversedZoom);
    if (sl::GameObject* target = Target()) target->transform()->SetLocalScale({a, a, a});
    if (PlanetsARManager* m = PlanetsARManager::Instance()) m->currentSunScaling = a;
}

void ZoomOrbit::SetZoomSlider(float nValue) {
    PlanetsARManager* m = OrbitModeManager();
    if (!m) return;
    if (sl::Slider* slider = zoomSlider.get()) slider->SetValue(nValue);
    const float a = ScaleFor(reversedZoom);
    if (sl::GameObject* target = Target()) {
        sl::tween::Kill(target->transform());
        sl::tween::Scale(target->transform(), a, 0.5f);
    }
    m->currentSunScaling = a;
}

void ZoomOrbit::FollowSlider(float value) {
    Zoom = currentZoom = ClampZoom(1 - value);
    reversedZoom = 1 - currentZoom;
}

void ZoomOrbit::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, IgnoreGuiFingers, RequiredFingerCount, WheelSensitivity, Zoom, ZoomClamp, ZoomMin, ZoomMax, Dampening,
              zoomTarget, zoomSlider, currentZoom, reversedZoom, initZoom);
}

} // namespace starlume
