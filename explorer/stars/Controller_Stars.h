#pragma once
// The stars explorer's controller, which the planet-types scene and the gallery scenes (moon
// types, probe types, star types and concepts, asteroids, comets, exoplanets, galaxies, others)
// share: one body at a time, flown to in one second (or glided to, in the solar-system variant),
// its name, classification and description in the side panel and its narration on arrival. The
// paging dial and the previous / next buttons pick the body; drags turn the view about it, and
// the zoom slider, pinch and wheel bring it nearer. With zoomAlongAxis (the planet-types scene)
// the camera zooms along its own axis instead of toward the body's surface point.
#include <vector>

#include "explorer/bodies/BodyViewer.h"
#include "explorer/stars/Star.h"

namespace starlume {

struct Data_Stars;

class Controller_Stars : public BodyViewer {
    SL_COMPONENT(Controller_Stars, BodyViewer)
public:
    static constexpr float kMinimiseLock = 0.6f;

    std::vector<sl::Ref<Star>> stars;
    sl::Ref<Star> curStar;
    std::shared_ptr<const Data_Stars> data_stars; // the texts: name, classification, description
    sl::Ref<sl::Text> text_starName, text_classification, text_facts;
    bool isSolarSystem = false;
    bool zoomAlongAxis = false;
    float planetTypesZoom = 39.8f; // the slider's value on arrival with zoomAlongAxis
    bool isNavigating = false;
    float minVal = 1, maxVal = 10;
    float starDistance = 0;
    float zoomMultiplier = 0.05f;
    bool isUIClickable = true; // cleared while the minimise routine runs, set again after it
    sl::Ref<sl::Image> uiButton;
    sl::Event<int> onFocus; // the index of the body focused, and again on arrival (charts follow it)

    static Controller_Stars* instance();

    void Focus(Star* s);
    void SetSliderFocus(int nInt);
    void HandleButton_Navigation(int direction);
    void HandleToggleGroup_RightMenu(bool check);
    void OnClickUI();
    void SetPlanetsVisbility(bool check);
    void SetSidePanel();
    void CheckUI() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

protected:
    sl::Vector3 OrbitCentre() const override;
    sl::AudioClipPtr CurrentClip() const override { return curStar ? curStar->audioClip_vo() : nullptr; }
    void PlaceZoomTarget(float distance) override;

private:
    sl::Routine CameraFocus(sl::Vector3 targetPos);
    sl::Routine IEMinimise();
    void Arrive();
    void SetZoomRange();
    void ShowOnly(const Star* s);
};

} // namespace starlume
