// The orbit-mode zoom controls of the card scene: the pinch zoom of the solar system on the Sun
// card and the zoom slider with its buttons (bigger, smaller, the default size), shown only in
// orbit mode. The zoom's start and limits come from assets/scenes/orbit-controls.json.
#include "ar/PlanetsARManager.h"
#include "ar/ZoomOrbit.h"
#include "ar/ZoomSlider.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using namespace kit;

// Starting values and limits for the pinch and the slider. The finger count is held as a float so
// that it is read with Number like the others; it is cut to a whole number only when handed to
// ZoomOrbit, so 2.9 would become 2.
struct ZoomValues {
    float zoom = 0.5f, zoomMin = 0, zoomMax = 1, dampening = 10, requiredFingers = 2, wheelSensitivity = 0;
    bool zoomClamp = true, ignoreGuiFingers = true;
    float sliderValue = ZoomSlider::kDefaultValue;
};

ZoomValues LoadZoomValues() {
    return LoadSceneValues<ZoomValues>("scenes/orbit-controls.json", [](FieldReader& in, ZoomValues& v) {
        in.Object("pinchZoom", [&](FieldReader& p) {
            p.Number("zoom", v.zoom);
            p.Flag("zoomClamp", v.zoomClamp);
            p.Number("zoomMin", v.zoomMin);
            p.Number("zoomMax", v.zoomMax);
            p.Number("dampening", v.dampening);
            p.Number("requiredFingerCount", v.requiredFingers);
            p.Number("wheelSensitivity", v.wheelSensitivity);
            p.Flag("ignoreGuiFingers", v.ignoreGuiFingers);
        });
        // The slider's start is read on its own, so changing pinchZoom's zoom in the file leaves
        // it as it was.
        in.Object("zoomSlider", [&](FieldReader& s) { s.Number("value", v.sliderValue); });
    });
}

constexpr sl::Color kControl{0.2f, 0.3f, 0.5f, 1};

} // namespace

// Builds the panel first, then the pinch, because both ZoomSlider and ZoomOrbit are given the same
// slider.
void BuildOrbitZoomControls(sl::Scene& scene, PlanetsARManager& manager, sl::GameObject* canvas) {
    const ZoomValues values = LoadZoomValues();

    const Style& style = TheStyle();
    sl::GameObject* panel = Rect(scene, "ZoomSliderParent", canvas, {0, 0}, {88, 400});
    Pin(panel, Edge::Right, {-style.space.m, -20}); // at the right edge, clear of the row under the top bar
    RoundedPicture(panel, style.palette.surface, style.panelRadius, true, true);
    // Offsets count from the panel's centre. In its 400 units of height (200 to -200) the track
    // covers 120 to -80, the plus button 182 to 134, the minus button -94 to -142 and Reset -152
    // to -188, so a change to one size or offset has to keep these spans apart.
    sl::GameObject* track = Rect(scene, "ZoomSlider", panel, {0, 20}, {24, 200});
    Picture(track, sl::Color(1, 1, 1, 0.25f), true);
    auto* slider = track->AddComponent<sl::Slider>();
    slider->direction = sl::SliderDirection::BottomToTop;
    sl::GameObject* fill = Rect(scene, "Fill", track, {0, 0}, {24, 200});
    Picture(fill, kControl, false);
    slider->fillRect = fill->rectTransform();
    // Sets the start without raising the slider's change event, so building the scene does not
    // count as a move by the user.
    slider->SetValueWithoutNotify(values.sliderValue);

    auto* zoomSlider = panel->AddComponent<ZoomSlider>();
    zoomSlider->slider = slider;
    OnClick(PushButton(scene, "ZoomIn", panel, {0, 158}, {56, 48}, "+", kControl), zoomSlider, &ZoomSlider::OnMaxZoom);
    OnClick(PushButton(scene, "ZoomOut", panel, {0, -118}, {56, 48}, "\u2212", kControl), zoomSlider,
            &ZoomSlider::OnMinZoom);
    OnClick(PushButton(scene, "ZoomDefault", panel, {0, -170}, {76, 36}, "Reset", kControl), zoomSlider,
            &ZoomSlider::OnClickDefault);

    // The pinch sits on an object of its own with no parent, not under the panel, so switching the
    // panel off does not switch this component off with it.
    auto* pinch = Child(scene, "ZoomOrbit", nullptr)->AddComponent<ZoomOrbit>();
    pinch->Zoom = values.zoom;
    pinch->ZoomClamp = values.zoomClamp;
    pinch->ZoomMin = values.zoomMin;
    pinch->ZoomMax = values.zoomMax;
    pinch->Dampening = values.dampening;
    pinch->RequiredFingerCount = static_cast<int>(values.requiredFingers);
    pinch->WheelSensitivity = values.wheelSensitivity;
    pinch->IgnoreGuiFingers = values.ignoreGuiFingers;
    pinch->zoomSlider = slider;

    // The panel starts hidden, and the manager gets it in orbitOnObjects; the pinch object is not
    // added to that list.
    panel->SetActive(false);
    manager.orbitOnObjects.emplace_back(panel);
}

} // namespace starlume
