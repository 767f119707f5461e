// The solar-system explorer's screen, on a 1280 x 720 reference canvas that keeps clear of the
// menu's mode bar (the top 80 units) and its notice (the bottom 70 units in the middle):
//   - behind everything, the drag surface that turns the camera;
//   - the planets' name labels, which follow their bodies in the overview;
//   - top left: the view toggles (aligned, orbits) in the overview; in the close view the
//     previous / next / overview buttons and the outside / inside toggles;
//   - bottom: the planet buttons of the aligned overview;
//   - right: the menu of eight toggles, each showing its panel; the dials stand in the
//     bottom-right corner;
//   - bottom left in the close view: the description with the narration bar, and the labels of
//     the interior's layers.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "explorer/CamController.h"
#include "explorer/DragArea.h"
#include "explorer/HandleUIToggle.h"
#include "explorer/PlanetSelector.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "explorer/navigators/SoundBar.h"
#include "scenes/ExplorerSolarSystem.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/ExplorerControls.h"
#include "scenes/kit/Objects.h"
#include "shell/BackButton.h"

namespace starlume {
namespace {

using namespace kit;
using explorer_scene::SolarSystemValues;

constexpr sl::Color kPanel{0.03f, 0.05f, 0.12f, 0.78f};
// Used in full on the dials and the seek bar, and at 0.55 opacity for the toggles' highlights so
// that the face shows through.
constexpr sl::Color kAccent{0.25f, 0.75f, 1.f, 1.f};
constexpr sl::Color kButton{0.12f, 0.2f, 0.38f, 0.92f};

// Anchors as shares of the parent, from (0, 0) at the bottom left to (1, 1) at the top right.
// Place compares y with exactly 0 and 1, so a value such as 0.99 would not be treated as the top
// edge.
constexpr sl::Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0}, kBottom{0.5f, 0};

// Places a rectangle by an anchor of the screen and an offset in reference units. Rows given from
// the top or the bottom edge are kept relative to the screen's middle, as the menu's own bars are,
// so that they stay clear of those bars at every aspect ratio.
sl::GameObject* Place(sl::GameObject* go, sl::Vector2 anchor, sl::Vector2 at, sl::Vector2 size,
                      sl::Vector2 pivot = {0.5f, 0.5f}) {
    // An offset from an edge becomes one from the middle: a top row at -112 lands at 360 - 112 =
    // 248 above it, a bottom row at 112 lands 248 below it. An anchor with y = 0.5 passes through
    // unchanged, and x is left alone, so items still follow the left and right edges. This holds
    // for parents stretched over the canvas; items inside a smaller parent are given {0.5, 0.5}.
    constexpr float kHalfHeight = 360; // of the 1280 x 720 reference
    if (anchor.y == 1) at.y += kHalfHeight, anchor.y = 0.5f;
    else if (anchor.y == 0) at.y -= kHalfHeight, anchor.y = 0.5f;
    sl::RectTransform* rect = go->rectTransform();
    // Both anchors are the same point, so the size delta is the whole size and does not grow with
    // the parent.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

// A toggle: a dark face with its label, and a highlight (its target graphic) that the controller
// shows while it is on.
sl::Toggle* ToggleButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 anchor,
                         sl::Vector2 at, sl::Vector2 size, const std::string& label, sl::ToggleGroup* group,
                         int fontSize = 18) {
    // The highlight is made before the label so that the label is drawn over it, and it takes no
    // presses, which go to the face beneath.
    sl::GameObject* go = Place(Rect(scene, name, parent), anchor, at, size);
    Picture(go, kButton, true);
    sl::GameObject* lit = Rect(scene, "Highlight", go, {0, 0}, size);
    auto* highlight = Picture(lit, {kAccent.r, kAccent.g, kAccent.b, 0.55f}, false);
    lit->SetActive(false); // shown while the toggle is on
    Words(Rect(scene, "Label", go, {0, 0}, size), label, fontSize);
    auto* toggle = go->AddComponent<sl::Toggle>();
    toggle->targetGraphic = sl::Ref<sl::Graphic>(highlight);
    toggle->graphic = sl::Ref<sl::Graphic>(highlight);
    // Without a group the toggle switches on its own, as the Moon's and the description's do;
    // within one, switching it on switches its neighbour off.
    if (group) toggle->group = sl::Ref<sl::ToggleGroup>(group);
    return toggle;
}

sl::Button* Button(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 anchor,
                   sl::Vector2 at, sl::Vector2 size, const std::string& label, int fontSize = 18) {
    // PushButton takes a position but no anchor, so the button is made at the centre and then
    // moved by Place. Its caption is looked up among the children because only the button is
    // returned.
    sl::Button* button = PushButton(scene, name, parent, {0, 0}, size, label, kButton);
    Place(button->gameObject(), anchor, at, size);
    if (auto* caption = button->gameObject()->GetComponentInChildren<sl::Text>()) caption->fontSize = fontSize;
    return button;
}

// The parts of a dial the builders need: the head that is dragged, the slider that holds the
// value, and the frame that carries extra marks and texts.
struct Dial {
    QuarterRadialSlider* head = nullptr;
    sl::Slider* slider = nullptr;
    sl::GameObject* frame = nullptr;
};

// A quarter-circle dial in the bottom-right corner: its frame's pivot is the arc's centre.
Dial BuildDial(sl::Scene& scene, sl::GameObject* panel, const std::string& name, const std::string& title,
               const char* tag, CamController& cc) {
    // Puts the drag component on the head and gives it the controller and the fill image. Nothing
    // is bound to a value yet; that is Wire's part, or the head's own when a dial is not wired.
    Dial dial;
    const kit::QuarterDial parts = BuildQuarterDial(scene, panel, name, title, kAccent);
    dial.frame = parts.frame;
    sl::Image* fill = parts.fill;
    sl::GameObject* head = parts.head;
    // Only the zoom and navigation dials are tagged; the others pass null.
    if (tag) head->SetTag(tag);
    dial.head = head->AddComponent<QuarterRadialSlider>();
    dial.head->cc = sl::Ref<CamController>(&cc);
    dial.head->img_fill = sl::Ref<sl::Image>(fill);
    // The slider has no size and no picture, so it cannot be seen or dragged. It keeps the value
    // and raises onValueChanged, while the user moves only the head.
    dial.slider = Rect(scene, name + " Slider", panel, {0, 0}, {0, 0})->AddComponent<sl::Slider>();
    return dial;
}

// Binds a dial: its drag sets the slider from the fill, the slider's change applies the value.
template <class Drag, class Change> void Wire(const Dial& dial, CamController& cc, Drag drag, Change change) {
    // The two handlers form a chain: a drag writes the slider, and the slider's event applies the
    // value. The slider is therefore the one place where a dial's value is held.
    Bind(dial.head->onDrag, &cc, drag);
    Bind(dial.slider->onValueChanged, &cc, change);
}

// The labels are appended in the order of values.planets, so text_planetNames[i] belongs to planet
// i. Keep that order when adding or skipping a body.
void BuildPlanetLabels(sl::Scene& scene, sl::GameObject* canvas, CamController& cc, const SolarSystemValues& values) {
    sl::GameObject* names = Rect(scene, "Planet Names", canvas);
    names->rectTransform()->Stretch();
    for (const auto& planet : values.planets) {
        sl::GameObject* label = Rect(scene, planet.name + " Label", names, {0, 0}, {150, 30});
        auto* flash = Rect(scene, "Flash", label, {0, 0}, {150, 30})->AddComponent<sl::Image>();
        // The flash starts invisible and takes no presses, so a label passing over the screen does
        // not block a drag of the camera.
        flash->color = sl::Color::Clear();
        flash->raycastTarget = false;
        sl::Text* text = label->AddComponent<sl::Text>();
        text->text = planet.name;
        text->fontSize = 18;
        text->alignment = sl::TextAnchor::MiddleCenter;
        cc.text_planetNames.emplace_back(text);
    }
    // The shared parent lets the controller show or hide the names in one step.
    cc.canvas_planetNames = sl::Ref<sl::GameObject>(names);
}

// Builds what belongs to the overview: the two view toggles and the row of planet buttons, under
// one stretched object that is handed to the controller as canvas_general.
void BuildOverview(sl::Scene& scene, sl::GameObject* canvas, CamController& cc, const SolarSystemValues& values) {
    sl::GameObject* general = Rect(scene, "General", canvas);
    general->rectTransform()->Stretch();
    cc.canvas_general = sl::Ref<sl::GameObject>(general);
    auto* views = general->AddComponent<sl::ToggleGroup>();
    // Top middle: the orbit view's date and time panel takes the top left.
    const sl::Vector2 top{0.5f, 1};
    sl::Toggle* aligned =
        ToggleButton(scene, "Aligned View", general, top, {-75, -112}, {145, 44}, "Planets in a row", views, 16);
    sl::Toggle* orbits =
        ToggleButton(scene, "Orbit View", general, top, {75, -112}, {145, 44}, "On their orbits", views, 16);
    // Sets the starting state without raising the event, so no controller handler runs while the
    // screen is still being built. The other starting states below are set the same way.
    aligned->SetIsOnWithoutNotify(true);
    cc.toggle_alignedView = sl::Ref<sl::Toggle>(aligned);
    cc.toggle_orbitView = sl::Ref<sl::Toggle>(orbits);
    // One call per switch: the toggle that comes on.
    for (sl::Toggle* t : {aligned, orbits})
        Bind(t->onValueChanged, &cc, [](CamController& c, bool on) {
            if (on) c.HandleToggleGroup_ViewMode(on);
        });

    // The planet buttons of the aligned overview.
    sl::GameObject* menu = Place(Rect(scene, "Planet Selection", general), kBottom, {0, 112}, {1000, 50});
    // The row has its own reference beside canvas_general, so it can be switched apart from the
    // view toggles, which stay useful in both views.
    cc.planetSelectionMenu = sl::Ref<sl::GameObject>(menu);
    auto* selector = menu->AddComponent<PlanetSelector>();
    selector->cc = sl::Ref<CamController>(&cc);
    std::vector<std::string> names;
    for (const auto& planet : values.planets) names.push_back(planet.name);
    names.push_back(values.sun.name);
    // Nine buttons, eight planets and the Sun, are centred: the first at -444, the fifth at -444 +
    // 4 * 111 = 0, the last at 444. Being 104 wide, they leave gaps of 7. Another body would need
    // a new start and step.
    const ListLayout row{{-444, 0}, {111, 0}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The Sun comes last in the row but is known to the controller by kSun, not by its place,
        // so position 8 is translated here.
        const int index = i < values.planets.size() ? static_cast<int>(i) : CamController::kSun;
        sl::Button* button =
            PushButton(scene, names[i], menu, row.At(static_cast<int>(i)), {104, 44}, names[i], kButton);
        if (auto* caption = button->gameObject()->GetComponentInChildren<sl::Text>()) {
            caption->fontSize = 16;
            cc.planetButtonsText.emplace_back(caption);
        }
        // In the overview a press flies straight to the body; in a close view it asks to move on.
        OnClick(button, &cc, [index](CamController& c) {
            if (c.state == 0) c.Focus(c.PlanetAt(index));
            else c.GoToPlanetIndex(index);
        });
    }
}

// Builds the controls of the close view under one fading group. It also makes the parent that
// BuildStructureLabels fills, so it has to run first.
void BuildFocusControls(sl::Scene& scene, sl::GameObject* canvas, CamController& cc) {
    sl::GameObject* focus = FadeGroup(scene, "Object Focus", canvas);
    cc.canvas_objectFocus = sl::Ref<sl::CanvasGroup>(focus->GetComponent<sl::CanvasGroup>());
    sl::Button* previous = Button(scene, "Previous", focus, kTopLeft, {70, -112}, {110, 44}, "< Prev");
    sl::Button* next = Button(scene, "Next", focus, kTopLeft, {190, -112}, {110, 44}, "Next >");
    sl::Button* overview = Button(scene, "Overview", focus, kTopLeft, {320, -112}, {130, 44}, "Overview");
    // Both buttons share one method; the sign gives the direction, -1 for the previous body and 1
    // for the next.
    OnClick(previous, &cc, [](CamController& c) { c.HandleButton_Navigation(-1); });
    OnClick(next, &cc, [](CamController& c) { c.HandleButton_Navigation(1); });
    OnClick(overview, &cc, &CamController::Unfocus);
    cc.button_previous = sl::Ref<sl::Button>(previous);
    cc.button_next = sl::Ref<sl::Button>(next);

    auto* display = focus->AddComponent<sl::ToggleGroup>();
    sl::Toggle* outside = ToggleButton(scene, "Outside", focus, kTopLeft, {90, -166}, {150, 44}, "Outside", display);
    sl::Toggle* inside = ToggleButton(scene, "Inside", focus, kTopLeft, {250, -166}, {150, 44}, "Inside", display);
    outside->SetIsOnWithoutNotify(true);
    cc.toggle_info = sl::Ref<sl::Toggle>(outside);
    cc.toggle_structure = sl::Ref<sl::Toggle>(inside);
    // A switch raises an event on the toggle that goes off as well as on the one that comes on.
    // Passing on only the latter gives the controller one call per switch.
    for (sl::Toggle* t : {outside, inside})
        Bind(t->onValueChanged, &cc, [](CamController& c, bool on) {
            if (on) c.HandleToggleGroup_ObjectDisplay(on);
        });

    // The description and the narration bar.
    // Above the menu's notice at the bottom of the screen.
    sl::GameObject* description = Place(Rect(scene, "Description", focus), kBottomLeft, {24, 84}, {470, 270}, {0, 0});
    Picture(description, kPanel, true);
    cc.panel_objectDescription = sl::Ref<sl::GameObject>(description);
    cc.text_objectName =
        sl::Ref<sl::Text>(Label(scene, "Name", description, {0, 106}, {430, 44}, "", 28, sl::TextAnchor::MiddleLeft));
    // The font size comes from the controller, so the text starts at the size the controller holds
    // rather than at a second constant here.
    sl::Text* text =
        Label(scene, "Text", description, {0, 0}, {430, 170}, "", cc.descriptionFontSize, sl::TextAnchor::UpperLeft);
    cc.text_objectDesc = sl::Ref<sl::Text>(text);
    // Lowered by 10, the text box runs from 75 down to -95 within the panel and so starts below
    // the name, whose box ends at 84.
    text->gameObject()->rectTransform()->SetAnchoredPosition({0, -10});

    sl::GameObject* narration = Rect(scene, "Narration", description, {0, -110}, {430, 36});
    sl::Button* play = PushButton(scene, "PlayPause", narration, {-170, 0}, {90, 34}, "Play", kButton);
    OnClick(play, &cc, &CamController::HandleButton_PlayVO);
    // The seek bar is given the play button, so the button has to be built before it.
    SoundBar* soundBar = BuildSeekBar(scene, narration, play, {-110, 320, 10, {1, 1, 1, 0.2f}, kAccent});
    cc.soundBar = sl::Ref<SoundBar>(soundBar);

    // Stands just above the description and flush with its right edge: its right side is at 409 +
    // 85 = 494, as the panel's is, and its lower side at 374 - 16 = 358, four units above the
    // panel's top. Move the two together.
    sl::Toggle* panelDesc = ToggleButton(scene, "Info Button", focus, kBottomLeft, {409, 374}, {170, 32},
                                         "[ X ]  H I D E  I N F O", nullptr, 13);
    panelDesc->SetIsOnWithoutNotify(true);
    cc.toggle_panelDesc = sl::Ref<sl::Toggle>(panelDesc);
    // Bound directly, without the filter on `on`: this toggle has no partner, so switching it off
    // is a message of its own.
    Bind(panelDesc->onValueChanged, &cc, &CamController::HandleToggle_InfoDisplay);

    // The interior's layer labels, one canvas per body (index = body index, the Sun's last).
    sl::GameObject* structureLabels = Rect(scene, "Structure Labels", focus);
    structureLabels->rectTransform()->Stretch();
    cc.canvas_structureLabels = sl::Ref<sl::GameObject>(structureLabels);
}

// Makes one set of layer toggles per body, all at the same place, since only the focused body's
// set is meant to show. Needs canvas_structureLabels from BuildFocusControls. The Moon gets no
// set.
void BuildStructureLabels(sl::Scene& scene, CamController& cc, const SolarSystemValues& values) {
    sl::GameObject* parent = cc.canvas_structureLabels.get();
    std::vector<const explorer_scene::BodyLook*> bodies;
    for (const auto& planet : values.planets) bodies.push_back(&planet);
    // The Sun goes last, so with eight planets its labels are canvases_structureLabels[8].
    bodies.push_back(&values.sun);
    for (const explorer_scene::BodyLook* body : bodies) {
        sl::GameObject* labels =
            Place(Rect(scene, body->name + " Layers", parent), kTopRight, {-350, -240}, {200, 240}, {0.5f, 1});
        auto* group = labels->AddComponent<sl::ToggleGroup>();
        // Lets the group have no layer chosen, which is the state it starts in.
        group->allowSwitchOff = true;
        // Rows go down from 100 in steps of 38: 100, 62, 24 and so on. Six rows end at -107,
        // inside the 240-unit canvas; a seventh would reach below it, toward the reset button.
        const ListLayout rows{{0, 100}, {0, -38}};
        for (std::size_t i = 0; i < body->layers.size(); ++i) {
            std::string title = body->layers[i].part;
            // Only the shown title is changed: a part named "outer_core" reads "outer core". The
            // handler below passes on the name with its underscores, because that is the key of
            // the part.
            for (char& c : title) c = c == '_' ? ' ' : c;
            sl::Toggle* part = ToggleButton(scene, body->layers[i].part, labels, {0.5f, 0.5f},
                                            rows.At(static_cast<int>(i)), {200, 34}, title, group, 15);
            // A short line from -120 to -100, ending at the left edge of the 200-unit toggle. The
            // tag marks it so that it can be told apart from the toggle's other children.
            sl::GameObject* line = Rect(scene, "Line", part->gameObject(), {-110, 0}, {20, 3});
            line->SetTag("StructureLine");
            Picture(line, {1, 1, 1, 0.5f}, false);
            Bind(part->onValueChanged, &cc,
                 [labels = sl::Ref<sl::GameObject>(labels), name = body->layers[i].part](CamController& c, bool on) {
                     // Switching a layer off is ignored here; otherwise, a change from one layer
                     // to another would also select the layer being left.
                     if (!on) return;
                     c.HandleToggle_StructureUI(labels.get());
                     c.HandleToggle_SelectStructurePart(name);
                 });
        }
        // The set starts hidden, after its toggles are complete.
        labels->SetActive(false);
        cc.canvases_structureLabels.emplace_back(labels);
    }
    // One button serves the label sets of all bodies, so it hangs beside them and not inside one.
    // The sets reach down to 480 below the top; this button starts at 482.
    sl::Button* reset =
        Button(scene, "Structure Reset", parent, kTopRight, {-350, -500}, {200, 36}, "Show all layers", 15);
    OnClick(reset, &cc, &CamController::HandleButton_StructureReset);
    // Kept as an object, not as a button, because the controller needs only to show and hide it.
    cc.button_structReset = sl::Ref<sl::GameObject>(reset->gameObject());
    reset->gameObject()->SetActive(false);
}

// Builds the eight toggles and an empty panel for each. The position in `titles` is the index into
// both toggles_rightMenu and canvases_rightMenu, and BuildPanels picks panels by these numbers, so
// reordering the titles would put the controls into the wrong panels.
void BuildRightMenu(sl::Scene& scene, sl::GameObject* canvas, CamController& cc) {
    sl::GameObject* menu = FadeGroup(scene, "Right Menu", canvas);
    cc.canvas_rightMenu = sl::Ref<sl::CanvasGroup>(menu->GetComponent<sl::CanvasGroup>());
    cc.rightMenuAnimator = sl::Ref<sl::Animator>(menu->AddComponent<sl::Animator>());
    auto* group = menu->AddComponent<sl::ToggleGroup>();
    // Pressing the toggle of the open panel switches it off and leaves no panel chosen.
    group->allowSwitchOff = true;
    const char* const titles[] = {"Info", "Zoom", "Rotation", "Lighting", "Audio", "Navigate", "Revolution", "X-Ray"};
    // Toggles are 46 apart and 40 high: the first stands at -112, the eighth at -112 - 7 * 46 =
    // -434.
    const ListLayout column{{-70, -112}, {0, -46}};
    for (int k = 0; k < 8; ++k) {
        sl::Toggle* toggle = ToggleButton(scene, std::string(titles[k]) + " Toggle", menu, kTopRight, column.At(k),
                                          {120, 40}, titles[k], group, 16);
        // Passes on both on and off, unlike the paired toggles: as the group may be empty, a panel
        // can close without another one opening. A change of panel therefore reaches the
        // controller twice.
        Bind(toggle->onValueChanged, &cc, [](CamController& c, bool on) { c.HandleToggleGroup_RightMenu(on); });
        cc.toggles_rightMenu.emplace_back(toggle);
        sl::GameObject* panel = FadeGroup(scene, std::string(titles[k]) + " Panel", menu);
        // Hidden through its canvas group, not by deactivating the object, so the panel can be
        // faded in later.
        sl::ui::Hide(panel->GetComponent<sl::CanvasGroup>());
        cc.canvases_rightMenu.emplace_back(panel->GetComponent<sl::CanvasGroup>());
    }
}

// The panel's object by menu position, 0 to 7. There is no range check, and BuildRightMenu must
// have run before.
sl::GameObject* PanelOf(CamController& cc, int k) {
    return cc.canvases_rightMenu[static_cast<std::size_t>(k)]->gameObject();
}

// The controls of each right-menu panel beside the menu, and the panel's dial in the corner.
void BuildPanels(sl::Scene& scene, sl::GameObject* dials, CamController& cc) {
    // The first control of a panel is level with the first menu toggle, and further ones follow in
    // the menu's own step of 46. A 180-unit control ends at -140, ten units left of the 120-unit
    // toggles.
    const sl::Vector2 beside{-230, -112};
    // Info: the Earth's day and night and the Moon.
    sl::GameObject* info = PanelOf(cc, 0);
    sl::Toggle* dayNight =
        ToggleButton(scene, "Day Night", info, kTopRight, beside, {180, 40}, "Day and night", nullptr, 15);
    cc.toggle_earthDayNight = sl::Ref<sl::Toggle>(dayNight);
    sl::Toggle* moon = ToggleButton(scene, "Moon", info, kTopRight, beside + sl::Vector2{0, -46}, {180, 40},
                                    "Show the Moon", nullptr, 15);
    // The Moon starts shown; the toggle only has to agree with that, so no event is raised.
    moon->SetIsOnWithoutNotify(true);
    cc.toggle_moonVisibility = sl::Ref<sl::Toggle>(moon);
    Bind(moon->onValueChanged, &cc, &CamController::HandleToggle_MoonVisiblility);

    // The pattern of the wired dials: build, wire the drag and the change, then hand the slider
    // and the head to the controller, which needs both to set the value and to move the knob.
    Dial zoom = BuildDial(scene, PanelOf(cc, 1), "Zoom", "ZOOM", "ZoomSlider", cc);
    Wire(zoom, cc, &CamController::HandleDrag_ObjectZoom, &CamController::HandleSlider_ObjectZoom);
    cc.slider_objectZoom = sl::Ref<sl::Slider>(zoom.slider);
    cc.button_sliderHead_zoom = sl::Ref<QuarterRadialSlider>(zoom.head);
    sl::Button* closer = Button(scene, "Zoom In", PanelOf(cc, 1), kTopRight, beside, {80, 40}, "+", 22);
    sl::Button* farther =
        Button(scene, "Zoom Out", PanelOf(cc, 1), kTopRight, beside + sl::Vector2{0, -46}, {80, 40}, "-", 22);
    // The step's sign is the direction: 1 for the "+" button, -1 for the "-" button.
    OnClick(closer, &cc, [](CamController& c) { c.HandleButton_Zoom(1); });
    OnClick(farther, &cc, [](CamController& c) { c.HandleButton_Zoom(-1); });

    Dial rotation = BuildDial(scene, PanelOf(cc, 2), "Rotation", "SPIN", nullptr, cc);
    Wire(rotation, cc, &CamController::HandleDrag_PlanetRotation, &CamController::HandleSlider_PlanetRotation);
    cc.slider_planetRot = sl::Ref<sl::Slider>(rotation.slider);
    cc.button_sliderHead_rotation = sl::Ref<QuarterRadialSlider>(rotation.head);
    sl::Button* fast = Button(scene, "Fast Forward", PanelOf(cc, 2), kTopRight, beside, {120, 40}, "Faster", 15);
    sl::Button* normal =
        Button(scene, "Real Speed", PanelOf(cc, 2), kTopRight, beside + sl::Vector2{0, -46}, {120, 40}, "Default", 15);
    OnClick(fast, &cc, [](CamController& c) { c.HandleButton_RotationForward(false); });
    OnClick(normal, &cc, &CamController::HandleButton_RotationDefault);

    Dial lighting = BuildDial(scene, PanelOf(cc, 3), "Lighting", "LIGHT", nullptr, cc);
    Wire(lighting, cc, &CamController::HandleDrag_Lighting, &CamController::HandleSlider_Lighting);
    cc.slider_lighting = sl::Ref<sl::Slider>(lighting.slider);
    cc.button_sliderHead_lighting = sl::Ref<QuarterRadialSlider>(lighting.head);
    // Hangs on the dial's frame, not on the panel, so it keeps its place relative to the arc.
    cc.text_lightPercent =
        sl::Ref<sl::Text>(Label(scene, "Percent", lighting.frame, {-200, 260}, {300, 90}, "100%", 60));
    sl::Button* bright = Button(scene, "Lighting Default", PanelOf(cc, 3), kTopRight, beside, {120, 40}, "Bright", 15);
    sl::Button* real = Button(scene, "Lighting Real", PanelOf(cc, 3), kTopRight, beside + sl::Vector2{0, -46},
                              {120, 40}, "Realistic", 15);
    OnClick(bright, &cc, &CamController::HandleButton_LightingDefault);
    OnClick(real, &cc, &CamController::HandleButton_LightingRealistic);
    // Belongs to the Info panel although it is built among the lighting controls. Like the dials'
    // sliders it has no size, and no head is attached: it is a value with an event that the
    // controller listens to.
    sl::Slider* dayNightSlider =
        Rect(scene, "Day Night Slider", PanelOf(cc, 0), {0, 0}, {0, 0})->AddComponent<sl::Slider>();
    cc.slider_earthDayNight = sl::Ref<sl::Slider>(dayNightSlider);
    Bind(dayNightSlider->onValueChanged, &cc, &CamController::HandleSlider_EarthDayNight);

    // Audio: a toggle per channel, each showing its own dial.
    sl::GameObject* audio = PanelOf(cc, 4);
    // Switching off is not allowed here, as it is for the right menu, so one channel stays chosen.
    auto* channels = audio->AddComponent<sl::ToggleGroup>();
    const char* const channelNames[] = {"Voice", "Music", "Ambient"};
    sl::Toggle* channelToggles[3] = {};
    for (int i = 0; i < 3; ++i) {
        channelToggles[i] = ToggleButton(scene, channelNames[i], audio, kTopRight,
                                         beside + sl::Vector2{0, -46.f * static_cast<float>(i)}, {120, 40},
                                         channelNames[i], channels, 15);
        // Bound without a filter, so the handler runs for the toggle that goes off too and has to
        // cope with two calls per switch.
        Bind(channelToggles[i]->onValueChanged, &cc, &CamController::HandleToggleGroup_Audio);
    }
    // Voice is the channel chosen at the start; the order of channelNames decides which toggle
    // becomes toggle_VO, toggle_BGM and toggle_Ambient below.
    channelToggles[0]->SetIsOnWithoutNotify(true);
    cc.toggle_VO = sl::Ref<sl::Toggle>(channelToggles[0]);
    cc.toggle_BGM = sl::Ref<sl::Toggle>(channelToggles[1]);
    cc.toggle_Ambient = sl::Ref<sl::Toggle>(channelToggles[2]);
    // Each channel's dial gets a panel of its own, so the controller can show one and hide the
    // other two. The panels are stretched over the parent so that the dials keep their place in
    // the corner.
    sl::GameObject* voPanel = Rect(scene, "Voice Volume", audio);
    voPanel->rectTransform()->Stretch();
    sl::GameObject* musicPanel = Rect(scene, "Music Volume", audio);
    musicPanel->rectTransform()->Stretch();
    sl::GameObject* ambientPanel = Rect(scene, "Ambient Volume", audio);
    ambientPanel->rectTransform()->Stretch();
    Dial vo = BuildDial(scene, voPanel, "Voice", "VOICE", nullptr, cc);
    Dial music = BuildDial(scene, musicPanel, "Music", "MUSIC", nullptr, cc);
    Dial ambient = BuildDial(scene, ambientPanel, "Ambient", "AMBIENT", nullptr, cc);
    Wire(vo, cc, &CamController::HandleDrag_VolumeVO, &CamController::HandleSlider_VolumeVO);
    Wire(music, cc, &CamController::HandleDrag_VolumeBGM, &CamController::HandleSlider_VolumeBGM);
    Wire(ambient, cc, &CamController::HandleDrag_VolumeAmbient, &CamController::HandleSlider_VolumeAmbient);
    cc.slider_volumeVO = sl::Ref<sl::Slider>(vo.slider);
    cc.slider_volumeBGM = sl::Ref<sl::Slider>(music.slider);
    cc.slider_volumeAmbient = sl::Ref<sl::Slider>(ambient.slider);
    cc.button_sliderHead_volumeVO = sl::Ref<QuarterRadialSlider>(vo.head);
    cc.button_sliderHead_volumeBGM = sl::Ref<QuarterRadialSlider>(music.head);
    cc.button_sliderHead_volumeAmbient = sl::Ref<QuarterRadialSlider>(ambient.head);
    cc.panel_slider_volumeVO = sl::Ref<sl::GameObject>(voPanel);
    cc.panel_slider_volumeBGM = sl::Ref<sl::GameObject>(musicPanel);
    cc.panel_slider_volumeAmbient = sl::Ref<sl::GameObject>(ambientPanel);

    // Navigate: the Sun and the planets on one dial.
    Dial navigation = BuildDial(scene, PanelOf(cc, 5), "Navigation", "GO TO", "Navigator", cc);
    cc.button_sliderHead_navigation = sl::Ref<QuarterRadialSlider>(navigation.head);
    // Takes the dial's frame and head, so it has to follow BuildDial. The head keeps the knob's
    // image for its own use.
    sl::Image* knobImage = SnappedKnob(scene, {navigation.frame, nullptr, navigation.head->gameObject()});
    navigation.head->img_navBtn = sl::Ref<sl::Image>(knobImage);
    const char* const symbols[] = {"Sun", "Me", "V", "E", "Ma", "J", "S", "U", "N"};
    // The Sun comes first here, while it is last among the planet buttons and the layer labels. An
    // index into img_symbols is therefore not a planet index: symbol 1 is planet 0.
    for (int s = 0; s < 9; ++s) {
        // The middle of a symbol's sector, in turns. The quarter circle is 0.25 of a turn, cut
        // into ten steps of 0.025. The Sun has the first two, so its middle is 0.025. Each planet
        // has one: s = 1 covers 0.05 to 0.075 with its middle at 3 * 0.025 - 0.0125 = 0.0625, and
        // s = 8 has 0.2375, half a step before the end.
        const float middle = s == 0 ? 0.025f : static_cast<float>(s + 2) * 0.025f - 0.0125f;
        const float turn = middle * 6.2831853f;
        sl::GameObject* mark = Rect(scene, std::string("Symbol ") + symbols[s], navigation.frame,
                                    {-600 * std::cos(turn), 600 * std::sin(turn)}, {90, 60});
        auto* image = mark->AddComponent<sl::Image>();
        image->color = sl::Color(1, 1, 1, 0.2f);
        image->sprite = "builtin:glow";
        // The glow takes no presses, so the symbols do not get in the way of dragging the head.
        image->raycastTarget = false;
        Words(Rect(scene, "Text", mark, {0, 0}, {90, 60}), symbols[s], 40);
        navigation.head->img_symbols.emplace_back(image);
    }

    // Wired like the other dials. The two toggles below choose whether the speed applies to all
    // planets or to one.
    Dial revolution = BuildDial(scene, PanelOf(cc, 6), "Revolution", "SPEED", nullptr, cc);
    Wire(revolution, cc, &CamController::HandleDrag_Revolution, &CamController::HandleSlider_Revolution);
    cc.slider_revolution = sl::Ref<sl::Slider>(revolution.slider);
    cc.button_sliderHead_revolution = sl::Ref<QuarterRadialSlider>(revolution.head);
    auto* modes = PanelOf(cc, 6)->AddComponent<sl::ToggleGroup>();
    sl::Toggle* all =
        ToggleButton(scene, "All Planets", PanelOf(cc, 6), kTopRight, beside, {150, 40}, "All planets", modes, 15);
    sl::Toggle* one = ToggleButton(scene, "One Planet", PanelOf(cc, 6), kTopRight, beside + sl::Vector2{0, -46},
                                   {150, 40}, "Chosen planet", modes, 15);
    all->SetIsOnWithoutNotify(true);
    cc.toggle_revGen = sl::Ref<sl::Toggle>(all);
    cc.toggle_revIndiv = sl::Ref<sl::Toggle>(one);
    // As with the view toggles, only the toggle that comes on is passed on, so the mode is handled
    // once per switch.
    for (sl::Toggle* t : {all, one})
        Bind(t->onValueChanged, &cc, [](CamController& c, bool on) {
            if (on) c.HandleToggleGroup_RevolutionMode(on);
        });
    sl::Button* revDefault = Button(scene, "Revolution Default", PanelOf(cc, 6), kTopRight,
                                    beside + sl::Vector2{0, -92}, {150, 40}, "Default speed", 15);
    OnClick(revDefault, &cc, &CamController::HandleButton_RevolDefault);

    // X-ray.
    auto* xrayGroup = PanelOf(cc, 7)->AddComponent<sl::ToggleGroup>();
    sl::Toggle* xray =
        ToggleButton(scene, "X-Ray On", PanelOf(cc, 7), kTopRight, beside, {130, 40}, "X-Ray", xrayGroup, 15);
    sl::Toggle* normalView = ToggleButton(scene, "X-Ray Off", PanelOf(cc, 7), kTopRight, beside + sl::Vector2{0, -46},
                                          {130, 40}, "Normal", xrayGroup, 15);
    normalView->SetIsOnWithoutNotify(true);
    cc.toggle_xray = sl::Ref<sl::Toggle>(xray);
    cc.toggle_noXray = sl::Ref<sl::Toggle>(normalView);
    for (sl::Toggle* t : {xray, normalView})
        Bind(t->onValueChanged, &cc, [](CamController& c, bool on) {
            if (on) c.HandleToggle_XRay(on);
        });
    cc.text_viewIndicator =
        sl::Ref<sl::Text>(Label(scene, "View Indicator", PanelOf(cc, 7), {0, 0}, {300, 40}, "", 20));
    // Label cannot anchor to the top, so the text is made at the centre and then moved to the top
    // middle, 360 - 150 = 210 above the screen's middle.
    Place(cc.text_viewIndicator->gameObject(), {0.5f, 1}, {0, -150}, {300, 40});
    cc.text_viewIndicator->gameObject()->AddComponent<sl::Animator>();

    // Collects the panels of all eight menu entries in menu order, including Info and X-Ray, which
    // have no dial.
    for (const auto& group : cc.canvases_rightMenu) cc.dialObjects.emplace_back(group->gameObject());
    (void)dials;
}

// The orbit view's planet symbols: choose one to light its orbit and set its own speed.
void BuildOrbitView(sl::Scene& scene, sl::GameObject* canvas, CamController& cc, const SolarSystemValues& values) {
    sl::GameObject* orbit = FadeGroup(scene, "Orbit View", canvas);
    cc.canvas_orbitView = sl::Ref<sl::CanvasGroup>(orbit->GetComponent<sl::CanvasGroup>());
    auto* group = orbit->AddComponent<sl::ToggleGroup>();
    group->allowSwitchOff = true;
    // Two columns at the left, below the date and time panel.
    sl::GameObject* list = Place(Rect(scene, "Planet Symbols", orbit), kTopLeft, {15, -310}, {260, 200}, {0, 1});
    auto place = [](int i) {
        // Fills the left column first, five rows of 40 each, then the right: 0 is at (-65, 80), 4
        // at (-65, -80), 5 at (65, 80). Both divisions are on whole numbers and must stay so.
        return sl::Vector2{-65.f + 130.f * static_cast<float>(i / 5), 80.f - 40.f * static_cast<float>(i % 5)};
    };
    for (std::size_t i = 0; i < values.planets.size(); ++i) {
        sl::Toggle* toggle = ToggleButton(scene, values.planets[i].name, list, {0.5f, 0.5f}, place(static_cast<int>(i)),
                                          {124, 34}, values.planets[i].name, group, 15);
        cc.toggles_planetSymbols.emplace_back(toggle);
        // Hands over the toggle itself instead of its new state, so one handler can serve the
        // whole list and read from the toggle what changed.
        Bind(toggle->onValueChanged, &cc, [t = sl::Ref<sl::Toggle>(toggle)](CamController& c, bool) {
            c.HandleToggleGroup_OrbitPlanetToggles(t.get());
        });
    }
    // Takes place 9, the bottom of the right column at (65, -80). The eight planets use 0 to 7, so
    // place 8 stays empty; a tenth planet would land on this toggle.
    sl::Toggle* none = ToggleButton(scene, "No Planet", list, {0.5f, 0.5f}, place(9), {124, 34}, "All", group, 15);
    none->SetIsOnWithoutNotify(true);
    cc.toggle_planetDummy = sl::Ref<sl::Toggle>(none);
    Bind(none->onValueChanged, &cc,
         [t = sl::Ref<sl::Toggle>(none)](CamController& c, bool) { c.HandleToggleGroup_OrbitPlanetToggles(t.get()); });
}

} // namespace

// Builds the screen and fills the controller's references as it goes. The order matters in two
// places: BuildFocusControls makes the parent for BuildStructureLabels, and BuildRightMenu makes
// the panels that BuildPanels fills. The handlers hold on to `cc`, so it has to live as long as
// the screen, whereas `values` is needed only during the call.
void BuildExplorerSolarSystemPanels(sl::Scene& scene, CamController& cc, const SolarSystemValues& values) {
    // Behind the controls: the surface whose drags turn the camera.
    sl::GameObject* back = RootCanvas(scene, "Explorer Drag Canvas", 1);
    sl::GameObject* drag = FadeGroup(scene, "Drag Area", back);
    // Fully transparent but open to presses: without a picture there would be nothing for a drag
    // to hit.
    Picture(drag, sl::Color::Clear(), true);
    Bind(drag->AddComponent<DragArea>()->onDrag, &cc, &CamController::CheckDrag);
    cc.canvas_dragArea = sl::Ref<sl::CanvasGroup>(drag->GetComponent<sl::CanvasGroup>());

    sl::GameObject* canvas = RootCanvas(scene, "Explorer Canvas", 5);
    BuildPlanetLabels(scene, canvas, cc, values);
    BuildOverview(scene, canvas, cc, values);
    BuildFocusControls(scene, canvas, cc);
    BuildStructureLabels(scene, cc, values);
    BuildOrbitView(scene, canvas, cc, values);
    BuildRightMenu(scene, canvas, cc);
    // The group is handed to the controller as canvas_dial; the dials themselves are built inside
    // the right menu's panels.
    sl::GameObject* dials = FadeGroup(scene, "Dials", canvas);
    cc.canvas_dial = sl::Ref<sl::CanvasGroup>(dials->GetComponent<sl::CanvasGroup>());
    BuildPanels(scene, dials, cc);

    // The holder is placed on the screen and the toggle fills it, so hiding the holder hides the
    // toggle too.
    sl::GameObject* hide = Place(Rect(scene, "UI Display", canvas), kBottomRight, {-60, 290}, {90, 36});
    sl::Toggle* ui = ToggleButton(scene, "UI Toggle", hide, {0.5f, 0.5f}, {0, 0}, {90, 36}, "Hide UI", nullptr, 14);
    cc.toggle_UIDisplay = sl::Ref<sl::Toggle>(ui);
    // The toggle calls the controller through this component, which holds the reference to it; the
    // new state is dropped, so the handler has to find it out itself.
    auto* forward = hide->AddComponent<HandleUIToggle>();
    forward->cc = sl::Ref<CamController>(&cc);
    Bind(ui->onValueChanged, forward, [](HandleUIToggle& h, bool) { h.HandleToggle_UIDisplay(); });
    hide->SetActive(false); // folding the UI away is for touch screens with little room; kept for scripts

    // While a body is focused the back key returns to the overview, not to the quit question.
    sl::GameObject* guard = Child(scene, "Back Guard", nullptr);
    guard->AddComponent<BackButton>();
    OnClick(guard->AddComponent<sl::Button>(), &cc, &CamController::OnBackKey);
    // Starts inactive because the scene opens in the overview; the controller gets the object so
    // that it can switch it with the focus.
    guard->SetActive(false);
    cc.backGuard = sl::Ref<sl::GameObject>(guard);
}

} // namespace starlume
