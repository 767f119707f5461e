#pragma once
// The probes explorer's controller. Previous / next step through the probes, wrapping at both
// ends, and the paged picker picks one directly; the camera swings to the probe in one second
// looking at it, the info panel shows its name and description, markers show the bodies it
// visited, its width, depth and height can be drawn as dimension lines labelled in metres or feet,
// and its narration starts half a second after the pick. Drags orbit the probe; pinch and the
// mouse wheel dolly the camera (mainCamera's local z, between -5 and 1).
#include <string>
#include <vector>

#include "explorer/bodies/BodyViewer.h"
#include "explorer/satellites/Satellite.h"

namespace starlume {

struct Data_Satellites;
class Slider_Navigator;

class Controller_Satellites : public BodyViewer {
    SL_COMPONENT(Controller_Satellites, BodyViewer)
public:
    static constexpr float kDollyNear = 1, kDollyFar = -5;

    sl::Ref<sl::Transform> mainCamera; // the dolly
    std::vector<sl::Ref<Satellite>> satellites;
    std::vector<sl::Ref<sl::Transform>> satelliteTargets; // visited-body markers, named after the values
    sl::Ref<Satellite> curSatellite;
    sl::Ref<Slider_Navigator> sliderNavigator;
    sl::Ref<sl::Toggle> toggle_infoDisplay, toggle_dimensions, toggle_dimDisplay, toggle_meters, toggle_feet;
    sl::Ref<sl::CanvasGroup> canvas_navSlider, canvas_dimensions, canvas_general, canvas_rightMenu, canvas_dial;
    sl::Ref<sl::Text> text_satelliteName, text_dimDisplay;
    // The info panel's two lines under the name, and what they say of each probe (its mass, and
    // its destination or its power source), by name.
    sl::Ref<sl::Text> text_detail, text_detail2;
    struct ProbeFacts {
        std::string name, detail, detail2;
    };
    std::vector<ProbeFacts> probeFacts;
    sl::Ref<sl::GameObject> button_resetTransform;
    std::shared_ptr<const Data_Satellites> data_satellites;
    MeasurementUnit unit = MeasurementUnit::Meters;

    void Focus(Satellite* s);
    // Focus the probe at `index` of the list (the picker's pick); other indices are ignored.
    void FocusIndex(int index);
    void HandleButton_Navigation(int direction);
    void HandleButton_ResetTransform();
    void HandleToggleGroup_RightMenu(bool check);
    void HandleToggleGroup_DimensionsUnit(bool check);
    void HandleToggle_DimensionsDisplay(bool check);
    void SetMeasurementUnit(sl::GameObject* canvas);
    void SetDescription();
    void SetSatelliteTargets();
    void SetSatellitesVisibility(bool check);
    void CheckUI() override;

    void Start() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

protected:
    sl::Vector3 OrbitCentre() const override;
    sl::AudioClipPtr CurrentClip() const override { return curSatellite ? curSatellite->m_audioClip : nullptr; }
    // The zoom slider also dollies the camera: nearest at the slider's top.
    void PlaceZoomTarget(float distance) override;

private:
    sl::Routine CameraFocus(sl::Vector3 targetPos, sl::Ref<sl::Transform> look);
    sl::Routine FadeOutAudio();
    sl::Routine ResetTransform();
    void RefreshNumbering();
    void ShowDimensions(bool show);
    void DrawPicker(int index);
    void Dolly(float z);
};

} // namespace starlume
