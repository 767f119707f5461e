// "Scene_Satellites", the probes explorer: each probe of the probe list drawn from its parts (as
// the probe cards draw theirs, with its own panel span and dish), its dimension lines and their
// labels, the bodies it visited as chips beside the info panel, the paged probe picker on the
// Navigate dial, the Dimensions panel with its on/off and unit toggles, and the shared body
// screen. Looks come from assets/scenes/scene-satellites.json; texts and sizes from the probe list.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ar/narration/ClipLoader.h"
#include "catalogue/records/FactRecords.h"
#include "catalogue/records/ListRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "explorer/bodies/BodyFraming.h"
#include "explorer/navigators/Slider_Navigator.h"
#include "explorer/satellites/Controller_Satellites.h"
#include "explorer/satellites/SatelliteLines.h"
#include "scenes/BodyScreen.h"
#include "scenes/ProbeModel.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using namespace kit;

// The entries' order in the file sets the order of the row, and the name is the key into the
// looks, the probe records and the satellite list.
struct ProbeEntry {
    std::string name;
};

// `size` is the model's scale and also sets the click sphere, the camera's height and the
// dimension box; `viewDistance` is how far along -z the camera's place lies from a probe.
struct SatellitesValues {
    float skyRadius = 900, size = 4, viewDistance = 10;
    sl::Color line{1, 1, 1, 1};
    std::vector<ProbeEntry> probes;
    ProbeLooks looks; // assets/scenes/probes.json
};

SatellitesValues LoadValues() {
    SatellitesValues values =
        LoadSceneValues<SatellitesValues>("scenes/scene-satellites.json", [](FieldReader& in, SatellitesValues& v) {
            in.Number("skyRadius", v.skyRadius);
            in.Number("size", v.size);
            in.Number("viewDistance", v.viewDistance);
            ReadColor(in, "lineColor", v.line);
            in.ObjectList("probes", v.probes, [](FieldReader& p, ProbeEntry& e) { p.Text("name", e.name); });
        });
    // The looks come from a file of their own, so they are added after the scene's values are
    // read.
    values.looks = LoadProbeLooks();
    return values;
}

// The order must match SatelliteTarget: VisitedBy casts an index into this list to that enum, and
// BuildVisited hands its chips to the controller in the same order.
constexpr const char* kTargets[] = {"Mercury", "Venus",   "Earth",  "Moon",   "Mars",    "Asteroids",
                                    "Ceres",   "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

// The visited bodies a probe's record lists ("Venus, Earth, Jupiter"), as far as they are targets.
std::vector<SatelliteTarget> VisitedBy(const std::string& probe) {
    std::vector<SatelliteTarget> out;
    for (const auto& record : SharedContent().Probes()) {
        if (!record || record->objectName != probe) continue;
        // "Venus, Earth, Jupiter" splits into "Venus", " Earth" and " Jupiter"; with the leading
        // spaces gone they match indices 1, 2 and 7.
        std::stringstream list(record->spacecraftPlanets);
        for (std::string item; std::getline(list, item, ',');) {
            item.erase(0, item.find_first_not_of(' '));
            // The match is exact, so a different case or a space before the comma drops the name.
            // An item of nothing but spaces becomes empty and matches nothing.
            for (std::size_t t = 0; t < std::size(kTargets); ++t)
                if (item == kTargets[t]) out.push_back(static_cast<SatelliteTarget>(t));
        }
    }
    return out;
}

sl::LineRenderer* OutlineEdge(sl::Scene& scene, sl::GameObject* parent, int i, sl::Color colour) {
    auto* line = Child(scene, "Line " + std::to_string(i), parent)->AddComponent<sl::LineRenderer>();
    // Points are in the parent's space, so the outline follows when BuildDimensions moves the
    // parent after plotting.
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = 0.04f;
    line->startColor = line->endColor = colour;
    line->SetSharedMaterial(sl::Material::Create("dimension line", "Unlit/Color"));
    return line;
}

// A record's text up to its first comma: one line of the info panel ("Sun–Earth L2 point").
std::string FirstClause(const std::string& text) { return text.substr(0, text.find(", ")); }

// The info panel's line of a probe's mass: its figure in kilograms, and whether it is the mass at
// launch ("825 kg at launch" -> "Mass at launch: 825 kg"); a text with no figure as it stands.
std::string MassLine(const std::string& mass) {
    // Empty in, empty out, so the panel does not show a bare "Mass: ".
    if (mass.empty()) return {};
    const std::size_t kg = mass.find(" kg");
    if (kg == std::string::npos) return "Mass: " + mass;
    // In "825 kg at launch" the " kg" starts at 3, so the first 6 characters, "825 kg", are kept
    // and whatever follows the unit is dropped.
    const std::string figure = mass.substr(0, kg + 3);
    // 10 is the length of " at launch". A text that ends right after "kg" compares an empty rest,
    // which is valid and simply does not match.
    const bool atLaunch = mass.compare(kg + 3, 10, " at launch") == 0;
    return (atLaunch ? "Mass at launch: " : "Mass: ") + figure;
}

// The probe's front outline (width by height) and its three labels beside it.
void BuildDimensions(sl::Scene& scene, sl::GameObject* root, Satellite& probe, float a, float b, float centreX,
                     const SatellitesValues& v) {
    sl::GameObject* lines = Child(scene, "Dimension Lines", root);
    lines->transform()->SetLocalPosition({0, 0, -1.2f});
    auto* box = lines->AddComponent<DimensionLines>();
    // `a` and `b` are half the width and height in the root's units, so the full box is twice
    // each.
    box->scaleX = a * 2;
    box->scaleY = b * 2;
    for (int i = 0; i < 4; ++i) {
        box->lineRenderers.emplace_back(OutlineEdge(scene, lines, i, v.line));
        box->points.emplace_back(Child(scene, "Corner " + std::to_string(i), lines)->transform());
    }
    // PlotPoints runs with the lines at the root's origin, after the four edges and corners exist.
    // Only then does the outline move to the box's middle and 1.2 towards the camera, so keep this
    // order.
    lines->transform()->SetLocalPosition({0, 0, 0});
    box->PlotPoints();
    lines->transform()->SetLocalPosition({centreX, 0, -1.2f});
    probe.dimensionsLines = sl::Ref<sl::Transform>(lines->transform());

    sl::GameObject* labels = WorldPanel(scene, "Dimension Labels", root, {900, 500});
    labels->transform()->SetLocalPosition({centreX, 0, -1.3f});
    // At this scale 100 panel units make one scene unit, which is why `places` multiplies the half
    // sizes by 100.
    labels->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    // With a at 2.1 and b at 0.96 the width label sits at (0, -151), below the outline, and the
    // other two at x 380, right of it, at y -106 and 48.
    const sl::Vector2 places[] = {{0, -b * 100 - 55}, {a * 100 + 170, -b * 100 - 10}, {a * 100 + 170, b * 100 * 0.5f}};
    const char* const names[] = {"Width", "Depth", "Height"}; // the controller's text order
    for (int i = 0; i < 3; ++i) Label(scene, names[i], labels, places[i], {320, 100}, "", 26);
    probe.dimensionsCanvas = sl::Ref<sl::GameObject>(labels);
}

Satellite* BuildProbe(sl::Scene& scene, sl::GameObject* parent, const ProbeEntry& e, const SatellitesValues& v,
                      float x) {
    sl::GameObject* root = Child(scene, e.name, parent);
    root->transform()->SetLocalPosition({x, 0, 0});
    sl::GameObject* model = Child(scene, "Model", root);
    // The scale and the turn sit on the model alone, so the lines and labels under the root stay
    // upright, facing the camera's place, and are not scaled twice.
    model->transform()->SetLocalScale({v.size, v.size, v.size});
    model->transform()->SetLocalEulerAngles({-15, 25, 0});
    BuildProbeModel(scene, model, e.name, v.looks, true);
    // The click target is a sphere about the probe's middle, of radius 1.4 at a size of 4; long
    // booms and panels can reach past it.
    sl::GameObject* hit = Child(scene, "Radius", root);
    hit->SetTag("PlanetRadiusCollider");
    hit->AddComponent<sl::SphereCollider>()->radius = v.size * 0.35f;
    sl::GameObject* cameraPos = Child(scene, "CamPos", root);
    // At a size of 4 and a distance of 10 this is (0, 1.6, -10): a little above the probe, which
    // the look position at the root's origin brings back to the middle.
    cameraPos->transform()->SetLocalPosition({0, v.size * 0.4f, -v.viewDistance});
    sl::GameObject* lookPos = Child(scene, "LookPos", root);

    auto* probe = root->AddComponent<Satellite>();
    probe->cameraPos = sl::Ref<sl::Transform>(cameraPos->transform());
    probe->lookPos = sl::Ref<sl::Transform>(lookPos->transform());
    probe->m_audioClip = NarrationClipFor(e.name);
    probe->satelliteTargets = VisitedBy(e.name);
    // The box is measured on the unscaled, unturned shape, so its figures are multiplied by the
    // model's scale here.
    const ProbeBox box = ProbeFrontBox(v.looks.ShapeOf(e.name));
    BuildDimensions(scene, root, *probe, v.size * box.half.x, v.size * box.half.y, v.size * box.centreX, v);
    return probe;
}

// Needs the controller's satellites in place, since the picker takes its probe count from them
// once.
void BuildPicker(sl::Scene& scene, body_screen::Screen& screen, Controller_Satellites& c) {
    body_screen::Dial dial = body_screen::BuildDial(scene, screen.navigationPanel, "Probe", "PROBE");
    sl::Image* knob = kit::SnappedKnob(scene, dial);
    auto* picker = dial.head->AddComponent<Slider_Navigator>();
    picker->img_sliderHead = sl::Ref<sl::Image>(knob);
    picker->img_fill = sl::Ref<sl::Image>(dial.fill);
    dial.fill->fillAmount = 0.025f;
    picker->probeCount = static_cast<int>(c.satellites.size());
    for (int page = 0; page < Slider_Navigator::kPages; ++page) {
        sl::GameObject* mark = Rect(scene, "Page " + std::to_string(page + 1), dial.frame, {-120, 400}, {300, 80});
        Words(mark, "Page " + std::to_string(page + 1), 44);
        // The page marks share one spot on the dial, so just the first starts active.
        mark->SetActive(page == 0);
        picker->imgs_page.emplace_back(mark);
    }
    c.sliderNavigator = sl::Ref<Slider_Navigator>(picker);
    // The picker's choice goes straight to the controller as an index into `satellites`, whose
    // order is the row's.
    Bind(picker->onPick, &c, &Controller_Satellites::FocusIndex);
}

// The Dimensions panel: lines on/off and the unit, above the right menu.
void BuildDimensionsPanel(sl::Scene& scene, body_screen::Screen& screen, Controller_Satellites& c) {
    // The menu is found by its object name and used without a check, so BuildScreen must have run
    // and the name must stay as it is.
    sl::GameObject* menu = screen.canvas->transform()->Find("Right Menu")->gameObject();
    auto* menuGroup = menu->GetComponent<sl::ToggleGroup>();
    menu->rectTransform()->SetSizeDelta({130, 144});
    sl::Toggle* dims =
        body_screen::ChoiceToggle(scene, "Dimensions Toggle", menu, {0, -72}, {120, 42}, "Sizes", menuGroup);
    c.toggle_dimensions = sl::Ref<sl::Toggle>(dims);
    // The three toggles share one handler and the menu's toggle group, so a change of any of them
    // has the controller look at the panels again. The zoom and navigation toggles must already be
    // set on the controller.
    Bind(dims->onValueChanged, &c, &Controller_Satellites::HandleToggleGroup_RightMenu);
    Bind(c.toggle_zoom->onValueChanged, &c, &Controller_Satellites::HandleToggleGroup_RightMenu);
    Bind(c.toggle_navigation->onValueChanged, &c, &Controller_Satellites::HandleToggleGroup_RightMenu);

    sl::GameObject* panel = Rect(scene, "Dimensions Panel", screen.canvas, {0, 0}, {260, 150});
    Pin(panel, Edge::BottomRight, {-24, 84});
    RoundedPicture(panel, TheStyle().palette.surface, TheStyle().panelRadius, true);
    c.canvas_dimensions = sl::Ref<sl::CanvasGroup>(panel->AddComponent<sl::CanvasGroup>());
    Label(scene, "Title", panel, {0, 48}, {240, 30}, "Dimension lines", TheStyle().type.label);
    sl::Toggle* display = body_screen::ChoiceToggle(scene, "Lines Toggle", panel, {0, 6}, {200, 40}, "", nullptr);
    // Set without an event, so no handler runs while the panel is half built; the highlight and
    // the "ON" text are therefore set by hand to agree with it.
    display->SetIsOnWithoutNotify(true);
    display->gameObject()->transform()->Find("Highlight")->gameObject()->SetActive(true);
    c.text_dimDisplay = sl::Ref<sl::Text>(display->gameObject()->GetComponentInChildren<sl::Text>());
    c.text_dimDisplay->text = "ON";
    c.toggle_dimDisplay = sl::Ref<sl::Toggle>(display);
    Bind(display->onValueChanged, &c, &Controller_Satellites::HandleToggle_DimensionsDisplay);
    // The units have a group of their own on the panel, apart from the right menu's, so choosing a
    // unit does not close the panel.
    auto* units = panel->AddComponent<sl::ToggleGroup>();
    sl::Toggle* metres = body_screen::ChoiceToggle(scene, "Meters", panel, {-55, -44}, {100, 40}, "Metres", units);
    sl::Toggle* feet = body_screen::ChoiceToggle(scene, "Feet", panel, {55, -44}, {100, 40}, "Feet", units);
    metres->SetIsOnWithoutNotify(true);
    metres->gameObject()->transform()->Find("Highlight")->gameObject()->SetActive(true);
    c.toggle_meters = sl::Ref<sl::Toggle>(metres);
    c.toggle_feet = sl::Ref<sl::Toggle>(feet);
    for (sl::Toggle* t : {metres, feet})
        Bind(t->onValueChanged, &c, [](Controller_Satellites& s, bool on) {
            // Going from metres to feet changes both toggles; passing on just the one that went on
            // makes it a single change of unit.
            if (on) s.HandleToggleGroup_DimensionsUnit(on);
        });
}

// The bodies the probe visited: a chip per target, stacked under the mode bar, only the
// visited ones shown.
void BuildVisited(sl::Scene& scene, body_screen::Screen& screen, Controller_Satellites& c) {
    sl::GameObject* column = Rect(scene, "Visited", screen.canvas, {0, 0}, {150, 220});
    Pin(column, Edge::TopLeft, {24, -92});
    Stack(column, 6);
    Label(scene, "Title", column, {0, 0}, {150, 26}, "Visited", TheStyle().type.label)->color =
        TheStyle().palette.inkMuted;
    for (const char* target : kTargets) {
        sl::GameObject* chip = Rect(scene, target, column, {0, 0}, {150, 30});
        RoundedPicture(chip, TheStyle().palette.surfaceRaised, TheStyle().controlRadius, false);
        Words(chip, target, TheStyle().type.caption);
        // A chip is made for each entry of kTargets, visited or not, so a chip's index is its
        // SatelliteTarget value. The title stays out of the list, or the indices would shift by
        // one.
        c.satelliteTargets.emplace_back(chip->transform());
    }
}

} // namespace

// Builds the controller and camera rig first, then the probes, then the screen, and last the
// panels that need both. The picker counts the finished probes, and the dimensions panel looks up
// a menu of the finished screen, so those steps cannot move ahead.
void BuildSatellitesScene(sl::Scene& scene) {
    const SatellitesValues values = LoadValues();
    sl::GameObject* controllerObject = Child(scene, "Controller_Satellites", nullptr);
    controllerObject->AddComponent<Navigator_Satellites>();
    auto* c = controllerObject->AddComponent<Controller_Satellites>();
    c->data_satellites = SharedContent().SatelliteList();
    sl::GameObject* rig = body_screen::BuildRig(scene, *c, values.skyRadius);
    // Takes the rig's first child as the camera, so nothing may be put before it there.
    c->mainCamera = sl::Ref<sl::Transform>(rig->transform()->GetChild(0));
    c->zoomFollow = 0; // the dolly moves the camera, not the zoom target
    c->dragWeight = 0.8f;
    c->pinchWeight = 200;

    sl::GameObject* probes = Child(scene, "Satellites", nullptr);
    // The probe list's order; a probe the list does not have is left out.
    const auto list = SharedContent().SatelliteList();
    for (const ProbeEntry& e : values.probes) {
        // Without a satellite list no probe counts as listed, and the row stays empty.
        const bool listed = list && std::any_of(list->satellites.begin(), list->satellites.end(),
                                                [&](const SatelliteData& d) { return d.name == e.name; });
        if (!listed) continue;
        // Spaced by the probes built so far, not by the file's index: if the second of three
        // entries is left out, the others stand at 0 and 40 with no gap.
        const float x = static_cast<float>(c->satellites.size()) * 40;
        c->satellites.emplace_back(BuildProbe(scene, probes, e, values, x));
    }
    // With no probes the current one stays unset, since front() on an empty list is undefined.
    if (!c->satellites.empty()) c->curSatellite = c->satellites.front();

    body_screen::Screen screen = body_screen::BuildScreen(scene, *c);
    // A probe with its dimension labels beside it reaches about its size each side.
    screen.framing->bodyHalfAngle = std::atan2(values.size * 0.9f, values.viewDistance) * sl::mathf::Rad2Deg;
    c->text_satelliteName = sl::Ref<sl::Text>(screen.title);
    c->text_detail = sl::Ref<sl::Text>(screen.detail);
    c->text_detail2 = sl::Ref<sl::Text>(screen.detail2);
    // Facts are kept per record under the probe's name, also for probes that have no model in the
    // row, so look them up by name and not by satellite index.
    for (const auto& record : SharedContent().Probes()) {
        if (!record) continue;
        Controller_Satellites::ProbeFacts facts{record->objectName, "", ""};
        facts.detail = MassLine(record->spacecraftMass);
        // The destination comes first and the power source stands in for it; with neither, the
        // second line stays empty. The destination may be absent, so it is tested before it is
        // read.
        if (record->destination && !record->destination->empty())
            facts.detail2 = "Destination: " + FirstClause(*record->destination);
        else if (!record->spacecraftPowerSource.empty()) facts.detail2 = "Power: " + record->spacecraftPowerSource;
        c->probeFacts.push_back(std::move(facts));
    }
    c->toggle_infoDisplay = {}; // the info panel stays
    // Both buttons share one handler, which gets the step: -1 for back, 1 for forward.
    OnClick(screen.previous, c, [](Controller_Satellites& s) { s.HandleButton_Navigation(-1); });
    OnClick(screen.next, c, [](Controller_Satellites& s) { s.HandleButton_Navigation(1); });
    BuildPicker(scene, screen, *c);
    BuildDimensionsPanel(scene, screen, *c);
    BuildVisited(scene, screen, *c);
    sl::Button* reset = PushButton(scene, "Reset Pose", screen.canvas, {0, 0}, {160, 40}, "Reset pose",
                                   TheStyle().palette.surfaceRaised);
    Pin(reset->gameObject(), Edge::Right, {-16, -70});
    OnClick(reset, c, &Controller_Satellites::HandleButton_ResetTransform);
    c->button_resetTransform = sl::Ref<sl::GameObject>(reset->gameObject());
    // Has to follow BuildDimensionsPanel, which sets `canvas_dimensions`.
    BodyViewer::CheckUIVisibility(c->canvas_dimensions.get(), false);
}

} // namespace starlume
