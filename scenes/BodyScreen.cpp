/*
 * Builds what the body explorers have in common: the camera rig with its sky and light, and two
 * canvases of controls, one for dragging the view and one for the panels. The caller owns the
 * order: BuildRig comes first because it stores the rig in the viewer, and BuildScreen later looks
 * up the camera through that reference. Input runs from the widgets into BodyViewer's handlers,
 * while the viewer keeps references to the texts, toggles and fade groups it has to update. The
 * same widgets are also handed back in a Screen, so that a scene can fill in texts and add its own
 * dial.
 */
#include "scenes/BodyScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "explorer/DragArea.h"
#include "explorer/bodies/BodyFraming.h"
#include "explorer/bodies/BodyViewer.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "explorer/navigators/SoundBar.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/ExplorerControls.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"

namespace starlume::body_screen {
namespace {

using namespace kit;

// The style's surface colour is copied before its alpha is set to 0.82, so the shared palette
// stays as it was.
sl::Color Panel() {
    sl::Color c = TheStyle().palette.surface;
    c.a = 0.82f;
    return c;
}

sl::CanvasGroup* GroupOf(sl::GameObject* go) { return go->GetComponent<sl::CanvasGroup>(); }

void BuildInfoPanel(sl::Scene& scene, Screen& s, BodyViewer& viewer) {
    const Style& style = TheStyle();
    sl::GameObject* info = Rect(scene, "Info Panel", s.canvas, {0, 0}, {480, 300});
    Pin(info, Edge::BottomLeft, {24, 84}); // above the menu's notice
    RoundedPicture(info, Panel(), style.panelRadius, true, true);
    s.info = info;
    s.title = Label(scene, "Name", info, {0, 118}, {440, 40}, "", style.type.heading, sl::TextAnchor::MiddleLeft);
    s.detail = Label(scene, "Detail", info, {0, 86}, {440, 24}, "", style.type.label, sl::TextAnchor::MiddleLeft);
    s.detail->color = style.palette.inkMuted;
    s.detail2 = Label(scene, "Detail 2", info, {0, 62}, {440, 24}, "", style.type.label, sl::TextAnchor::MiddleLeft);
    s.detail2->color = style.palette.inkMuted;

    // The text sits in an object of its own so that the viewer can hold the panel and the words in
    // it separately.
    sl::GameObject* description = Rect(scene, "Description", info, {0, -22}, {440, 140});
    s.description =
        Label(scene, "Text", description, {0, 0}, {440, 140}, "", style.type.caption, sl::TextAnchor::UpperLeft);
    viewer.descriptionPanel = sl::Ref<sl::GameObject>(description);
    viewer.text_description = sl::Ref<sl::Text>(s.description);

    // Across the row, previous spans -220 to -160, the number -160 to -90, next -90 to -30 and
    // play -15 to 75, which leaves the right end to the seek bar. Play is bound to the viewer
    // here; previous and next go out through Screen for the scene to bind.
    sl::GameObject* row = Rect(scene, "Narration", info, {0, -122}, {440, 40});
    s.previous = PushButton(scene, "Previous", row, {-190, 0}, {60, 36}, "<", style.palette.surfaceRaised);
    s.numbering = Label(scene, "Number", row, {-125, 0}, {70, 36}, "", style.type.label);
    viewer.numberingText = sl::Ref<sl::Text>(s.numbering);
    s.next = PushButton(scene, "Next", row, {-60, 0}, {60, 36}, ">", style.palette.surfaceRaised);
    sl::Button* play = PushButton(scene, "PlayPause", row, {30, 0}, {90, 36}, "Play", style.palette.accent);
    OnClick(play, &viewer, &BodyViewer::HandleButton_PlayVO);
    SoundBar* soundBar = BuildSeekBar(scene, row, play, {85, 130, 8, style.palette.field, style.palette.accent});
    viewer.soundBar = sl::Ref<SoundBar>(soundBar);
}

} // namespace

// The face is the toggle's target graphic and the highlight its on-graphic. A null group is
// allowed and leaves the toggle independent of the others.
sl::Toggle* ChoiceToggle(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                         sl::Vector2 size, const std::string& label, sl::ToggleGroup* group) {
    const Style& style = TheStyle();
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    sl::Image* face = RoundedPicture(go, Panel(), style.controlRadius, true);
    sl::GameObject* lit = Rect(scene, "Highlight", go, {0, 0}, size);
    sl::Image* highlight = RoundedPicture(lit, style.palette.accent, style.controlRadius, false);
    lit->SetActive(false); // shown while the toggle is on
    Words(Rect(scene, "Label", go, {0, 0}, size), label, style.type.label);
    auto* toggle = go->AddComponent<sl::Toggle>();
    toggle->targetGraphic = sl::Ref<sl::Graphic>(face);
    toggle->graphic = sl::Ref<sl::Graphic>(highlight);
    if (group) toggle->group = sl::Ref<sl::ToggleGroup>(group);
    return toggle;
}

sl::GameObject* BuildRig(sl::Scene& scene, BodyViewer& viewer, float skyRadius) {
    sl::GameObject* rig = Child(scene, "Camera Main", nullptr);
    // Created before ZoomTarget so that it is child 0 of the rig, which is where BuildScreen looks
    // for the camera.
    sl::GameObject* cameraObject = Child(scene, "Main Camera", rig);
    auto* camera = cameraObject->AddComponent<sl::Camera>();
    camera->clearFlags = sl::CameraClearFlags::SolidColor;
    camera->backgroundColor = sl::Color::Black();
    camera->depth = 0.5f;
    // With a skyRadius of 900 the sky sphere is scaled to 1800 and the far plane lies at 3600, so
    // the far side of the sky is not clipped even when the camera moves well away from the centre.
    camera->farClipPlane = skyRadius * 4;
    camera->nearClipPlane = 0.05f;
    cameraObject->SetTag("MainCamera");
    Child(scene, "ZoomTarget", rig);
    viewer.camera_main = sl::Ref<sl::Transform>(rig->transform());

    // The sky and the light have no parent, so turning or moving the rig does not carry them
    // along.
    sl::GameObject* sky = Child(scene, "Milky Way", nullptr);
    sky->transform()->SetLocalScale({skyRadius * 2, skyRadius * 2, skyRadius * 2});
    auto* renderer = sky->AddComponent<sl::MeshRenderer>();
    renderer->mesh = "sphere";
    auto material = sl::Material::Create("sky", "Skybox");
    material->Texture("_MainTex").texture = "surface:milkyway";
    renderer->SetSharedMaterial(material);
    auto* light = Child(scene, "Key Light", nullptr)->AddComponent<sl::Light>();
    light->type = sl::LightType::Directional;
    light->transform()->SetLocalEulerAngles({20, -40, 0});
    return rig;
}

Dial BuildDial(sl::Scene& scene, sl::GameObject* parent, const std::string& name, const std::string& title) {
    return BuildQuarterDial(scene, parent, name, title, TheStyle().palette.accent);
}

Screen BuildScreen(sl::Scene& scene, BodyViewer& viewer) {
    Screen s;
    // Order 1 puts this canvas beneath the explorer canvas at 5, so the controls lie over the drag
    // surface. The clear picture gives the drag area an extent without showing anything.
    sl::GameObject* back = RootCanvas(scene, "Explorer Drag Canvas", 1);
    sl::GameObject* drag = FadeGroup(scene, "Drag Area", back);
    Picture(drag, sl::Color::Clear(), true);
    Bind(drag->AddComponent<DragArea>()->onDrag, &viewer, &BodyViewer::CheckDrag);

    s.canvas = RootCanvas(scene, "Explorer Canvas", 5);
    s.topRow = Rect(scene, "Top Row", s.canvas, {0, 0}, {900, 100});
    Pin(s.topRow, Edge::Top, {0, -84});
    BuildInfoPanel(scene, s, viewer);
    // The info panel comes from Rect, so its fade group is added here; the panels made by
    // FadeGroup are looked up with GroupOf instead.
    viewer.canvas_info = sl::Ref<sl::CanvasGroup>(s.info->AddComponent<sl::CanvasGroup>());

    // The right menu: Zoom and Navigate, one panel at a time.
    sl::GameObject* menu = Rect(scene, "Right Menu", s.canvas, {0, 0}, {130, 96});
    Pin(menu, Edge::Right, {-16, 40});
    auto* menuGroup = menu->AddComponent<sl::ToggleGroup>();
    sl::Toggle* zoom = ChoiceToggle(scene, "Zoom Toggle", menu, {0, 24}, {120, 42}, "Zoom", menuGroup);
    sl::Toggle* navigate = ChoiceToggle(scene, "Navigate Toggle", menu, {0, -24}, {120, 42}, "Navigate", menuGroup);
    // Zoom starts on, matching the navigation panel hidden further down. The state is set without
    // notifying because the viewer has no panels to switch yet.
    zoom->SetIsOnWithoutNotify(true);
    viewer.toggle_zoom = sl::Ref<sl::Toggle>(zoom);
    viewer.toggle_navigation = sl::Ref<sl::Toggle>(navigate);
    for (sl::Toggle* t : {zoom, navigate})
        Bind(t->onValueChanged, &viewer, [](BodyViewer& v, bool on) {
            // Choosing one toggle turns the other off, which raises a change for each. Skipping
            // the off change refreshes the panels once per choice, and both looks are updated then
            // because both have changed.
            if (!on) return;
            BodyViewer::CheckToggleAppearance(v.toggle_zoom.get(), 0.2f);
            BodyViewer::CheckToggleAppearance(v.toggle_navigation.get(), 0.2f);
            v.CheckUI();
        });

    sl::GameObject* zoomPanel = FadeGroup(scene, "Zoom Panel", s.canvas);
    viewer.canvas_zoom = sl::Ref<sl::CanvasGroup>(GroupOf(zoomPanel));
    // Both references name the same group, so a fade applied through either one acts on the whole
    // zoom panel.
    viewer.canvas_slider = viewer.canvas_zoom;
    s.zoom = BuildDial(scene, zoomPanel, "Zoom", "ZOOM");
    s.zoom.head->SetTag("ZoomSlider");
    auto* head = s.zoom.head->AddComponent<QuarterRadialSlider>();
    head->img_fill = sl::Ref<sl::Image>(s.zoom.fill);
    viewer.button_sliderHead = sl::Ref<QuarterRadialSlider>(head);
    viewer.img_fill = sl::Ref<sl::Image>(s.zoom.fill);
    // The slider has no size, so it offers nothing to press: the dial's head takes the drag, and
    // the slider holds the zoom value and reports its changes to HandleSlider.
    sl::Slider* slider = Rect(scene, "Zoom Slider", zoomPanel, {0, 0}, {0, 0})->AddComponent<sl::Slider>();
    viewer.slider = sl::Ref<sl::Slider>(slider);
    Bind(head->onDrag, &viewer, &BodyViewer::HandleSliderHead);
    Bind(slider->onValueChanged, &viewer, &BodyViewer::HandleSlider);
    viewer.dialObjects.emplace_back(s.zoom.frame);

    s.navigationPanel = FadeGroup(scene, "Navigation Panel", s.canvas);
    viewer.canvas_navigation = sl::Ref<sl::CanvasGroup>(GroupOf(s.navigationPanel));
    BodyViewer::CheckUIVisibility(GroupOf(s.navigationPanel), false);

    s.framing = s.canvas->AddComponent<BodyFraming>();
    // If BuildRig has not run for this viewer, the framing is left without a camera.
    if (sl::Transform* rig = viewer.camera_main.get(); rig && rig->childCount() > 0)
        s.framing->camera = sl::Ref<sl::Camera>(rig->GetChild(0)->gameObject()->GetComponent<sl::Camera>());
    // This comes last because it needs the info panel, menu, top row and zoom dial to exist. The
    // dial is passed apart from the panels, as the framing's corner.
    for (sl::GameObject* panel : {s.info, menu, s.topRow}) s.framing->panels.emplace_back(panel->rectTransform());
    s.framing->dialCorner = sl::Ref<sl::RectTransform>(s.zoom.frame->rectTransform());
    return s;
}

} // namespace starlume::body_screen
