#pragma once
// What the moons, probes and stars explorers share: a camera rig whose child 0 is the camera and
// child 1 the zoom target, a zoom slider mirrored on a quarter dial whose value is a closeness
// (higher is nearer) measured from the body's surface point, drag orbiting about the body in
// view, narration on the shell's narration channel, and the panels shown or hidden as UI groups.
// Each scene's controller derives from it and says what is in view.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class QuarterRadialSlider;
class SoundBar;

class BodyViewer : public sl::Behaviour {
    SL_COMPONENT(BodyViewer, sl::Behaviour)
public:
    // --- configured per scene object ----------------------------------------------------------
    sl::Ref<sl::Transform> camera_main;
    sl::Ref<sl::Slider> slider;
    sl::Ref<sl::Image> img_fill;
    sl::Ref<QuarterRadialSlider> button_sliderHead;
    sl::Ref<sl::Text> numberingText, text_description;
    sl::Ref<SoundBar> soundBar;
    sl::Ref<sl::GameObject> descriptionPanel; // the description with its narration bar
    sl::Ref<sl::Toggle> toggle_zoom, toggle_navigation, toggle_infoOn, toggle_infoOff;
    sl::Ref<sl::CanvasGroup> canvas_slider, canvas_zoom, canvas_navigation, canvas_info;
    std::vector<sl::Ref<sl::GameObject>> dialObjects;
    sl::Ref<sl::Transform> leftUIParent, bottomUIParent;
    sl::Ref<sl::GameObject> frameUi;
    float dragWeight = 0.5f; // degrees of turn per pixel-second of drag
    float pinchWeight = 150; // slider units per share of the screen the fingers spread
    float turnWeight = 0.5f; // degrees the view turns per unit of drag momentum each frame
    float zoomFollow = 3; // share of the way the camera glides to the zoom target per second

    // --- run time ------------------------------------------------------------------------------
    sl::Ref<sl::AudioSource> audioSource_vo;
    sl::Ref<sl::Transform> zoomTarget;
    bool isObjectInFocus = true;
    bool isSliderChangeAllowed = true;
    bool isUIMinimized = false;
    float dragX = 0, dragY = 0;
    float bodyDistance = 0; // camera to the body's surface point on arrival
    sl::Vector3 rayHitPoint;

    // Drags of the drag surface (pixels this frame) and the two-finger pinch.
    void CheckDrag(sl::Vector2 pointerDelta);
    void CheckPinch();
    // This frame's change of the two fingers' distance, as a share of the screen (apart > 0).
    static float PinchSpread();
    void HandleSlider(float val);
    void HandleSliderHead();
    void HandleButton_Zoom(float val);
    void HandleButton_PlayVO();
    // Pause when playing, resume when part played, else play `clip` from its start.
    static void PlayAudio(sl::AudioSource* source, const sl::AudioClipPtr& clip);
    void GetRayHit();
    void GetZoomDistance();
    void HandleToggleGroup_InfoDisplay(bool check);
    void HandleToggle_UIDisplay(bool check);
    void LoadLevel(int levelIndex);
    virtual void CheckUI();
    static void CheckUIVisibility(sl::CanvasGroup* group, bool show);
    static void CheckToggleAppearance(sl::Toggle* toggle, float minAlpha);

    void Awake() override;
    void Update() override;
    void Inspect(sl::Inspector& in) override;

protected:
    // The point the camera turns about, and the narration of the body in view.
    virtual sl::Vector3 OrbitCentre() const = 0;
    virtual sl::AudioClipPtr CurrentClip() const = 0;
    sl::Transform* Camera() const;
    // Puts the zoom target `distance` in front of the body toward the viewer.
    virtual void PlaceZoomTarget(float distance);
    // Folds the dials, the side and bottom interface, the frame and the shell's mode buttons away,
    // or brings them back when folded; flips isUIMinimized.
    void FoldInterface();
    // Shows or hides the description and its narration bar as the info toggle says.
    void ShowDescription(bool show);

private:
    sl::Routine IEUIToggle();
    std::vector<sl::RaycastHit> hits_; // reused by every surface ray
};

} // namespace starlume
