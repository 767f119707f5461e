// The stereo viewer's two scenes. "VR Combined AR Scene": a floor ("VR Plane") the user moves on
// by looking at it and clicking, the planets (tagged "Planet", each with its narration button and
// a highlight shown while looked at, turning at the speed the menu's speed slider sets), the
// location pointer, the reticle, the narration bar and the VR menu with the speed and height
// sliders. "Mixed Combined AR Scene": the card scene seen through the viewer over the camera
// picture, with the reticle and the menu. Looks, places, ranges and words come from
// assets/scenes/viewer.json.
#include <cmath>
#include <string>

#include "ar/PlanetsARManager.h"
#include "ar/RotateScript.h"
#include "ar/SpeedSlider.h"
#include "ar/narration/AudioPlayerButton.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ViewerValues.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"
#include "vr/CameraFocus.h"
#include "vr/HeightSlider.h"
#include "vr/MagnetSensor.h"
#include "vr/VRCamera.h"
#include "vr/VRManager.h"
#include "vr/VROrbitPlanet.h"
#include "vr/ViewerSpeed.h"

namespace starlume {
namespace {

using namespace kit;

constexpr sl::Vector2 kMenuSize{620, 300};
constexpr float kMenuUnitsPerWorld = 55; // canvas units per scene unit: 11 x 5.5 units, 16 away

sl::MeshRenderer* Shape(sl::GameObject* go, const char* mesh, const std::string& material, sl::Color colour,
                        const char* shader = "Standard") {
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = mesh;
    auto m = sl::Material::Create(material, shader);
    m->SetColor(colour);
    r->SetSharedMaterial(m);
    return r;
}

// The reticle: a world canvas the manager hangs in front of the centre camera, with the ring and
// the hint under it.
void BuildReticle(sl::Scene& scene, VRManager& manager, const ViewerValues& values) {
    const Style& style = TheStyle();
    sl::GameObject* canvasObject = WorldPanel(scene, "VRReticleCanvas", nullptr, {1280, 720});
    auto* canvas = canvasObject->GetComponent<sl::Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->sortingOrder = 50;
    canvas->drawOnTop = true;
    sl::GameObject* ring = Rect(scene, "Reticle", canvasObject, {0, 0}, {values.reticleSize, values.reticleSize});
    sl::Image* image = Picture(ring, style.palette.ink, false);
    image->sprite = values.reticleDefault;
    sl::GameObject* hint = Rect(scene, "ReticleText", canvasObject, {0, -46}, {420, 44});
    RoundedPicture(hint, style.palette.surface.WithAlpha(0.7f), 22, false);
    sl::Text* text = Words(hint, "", style.type.label);
    manager.VRReticleCanvas = canvas;
    manager.reticle = image;
    manager.reticleText = text;
    manager.reticleDefault = values.reticleDefault;
    manager.reticleTap = values.reticleTap;
    manager.reticleAudio = values.reticleAudio;
}

// A step button of a menu slider: a round face with its sign.
sl::Image* StepButton(sl::Scene& scene, const char* name, sl::GameObject* row, float x, const char* sign,
                      VRManager& manager, void (VRManager::*action)(float), float step) {
    sl::Button* b = PushButton(scene, name, row, {x, 0}, {64, 64}, sign, TheStyle().palette.surfaceRaised);
    OnClick(b, &manager, [action, step](VRManager& m) { (m.*action)(step); });
    return b->gameObject()->GetComponent<sl::Image>();
}

struct SliderRow {
    sl::Slider* slider;
    sl::Image *minus, *plus;
    sl::Text* readout;
};

SliderRow MenuSlider(sl::Scene& scene, const char* name, sl::GameObject* menu, float y, const std::string& label,
                     const ViewerSlider& range, VRManager& manager, void (VRManager::*action)(float), float minusStep,
                     const std::string& readout) {
    const Style& style = TheStyle();
    sl::GameObject* row = Rect(scene, name, menu, {0, y}, {kMenuSize.x - 40, 80});
    Label(scene, "Label", row, {-220, 0}, {130, 50}, label, style.type.heading, sl::TextAnchor::MiddleLeft);
    SliderRow out{};
    out.minus = StepButton(scene, "Minus", row, -115, "-", manager, action, minusStep);
    out.slider = SliderControl(scene, "Slider", row, {35, 0}, {200, 56});
    out.slider->minValue = range.min;
    out.slider->maxValue = range.max;
    out.slider->SetValueWithoutNotify(range.value);
    out.plus = StepButton(scene, "Plus", row, 185, "+", manager, action, -minusStep);
    out.readout = Label(scene, "Readout", row, {255, 0}, {80, 50}, readout, style.type.heading);
    return out;
}

// The VR menu: a world canvas the manager moves under the rig's menu container, with the two
// sliders, their step buttons and read-outs, a close button, and a collider quad behind it so
// the reticle shows that the menu is under the gaze.
void BuildMenu(sl::Scene& scene, VRManager& manager, const ViewerValues& values, sl::GameObject* driver) {
    const Style& style = TheStyle();
    sl::GameObject* menu = WorldPanel(scene, "VRMenuUI", nullptr, kMenuSize);
    menu->transform()->SetLocalScale({1 / kMenuUnitsPerWorld, 1 / kMenuUnitsPerWorld, 1 / kMenuUnitsPerWorld});
    menu->GetComponent<sl::Canvas>()->sortingOrder = 10; // over the planets' labels
    RoundedPicture(menu, style.palette.surface.WithAlpha(1), style.panelRadius, true);
    Label(scene, "Title", menu, {0, 112}, {500, 50}, values.title, style.type.heading)->bold = true;

    SliderRow speed =
        MenuSlider(scene, "SpeedRow", menu, 40, values.speedLabel, values.speed, manager,
                   &VRManager::IncrementSliderValue, -values.speed.step, PercentText(values.speed.value * 100));
    const float heightShare = (values.height.value - values.height.min) / (values.height.max - values.height.min);
    SliderRow height =
        MenuSlider(scene, "HeightRow", menu, -45, values.heightLabel, values.height, manager, &VRManager::SetHeight,
                   values.height.step, PercentText(std::round((1 - heightShare) * 100)));
    manager.speedSlider = speed.slider;
    manager.speedMinus = speed.minus;
    manager.speedPlus = speed.plus;
    manager.speedPercentageText = speed.readout;
    manager.heightSlider = height.slider;
    manager.zoomMinus = height.plus; // a higher rig shows less: "+" brings the view in
    manager.zoomPlus = height.minus;
    manager.zoomPercentageText = height.readout;
    manager.targetHeight = values.height.value;

    sl::Button* close = PushButton(scene, "CloseButton", menu, {0, -115}, {200, style.controlHeight}, values.close,
                                   style.palette.accent);
    OnClick(close, menu, [](sl::GameObject& m) { m.SetActive(false); });

    sl::GameObject* quad = Child(scene, "UI Collider Quad", menu);
    auto* box = quad->AddComponent<sl::BoxCollider>();
    box->size = {kMenuSize.x, kMenuSize.y, 1};
    box->center = {0, 0, 2};

    // In the mixed scene the card scene's planets turn at its session manager's speed; the VR
    // scene's planets turn on their own.
    if (scene.Find("PlanetsARManager")) driver->AddComponent<SpeedSlider>()->slider = speed.slider;
    else driver->AddComponent<ViewerSpeed>()->slider = speed.slider;
    driver->AddComponent<HeightSlider>()->slider = height.slider;
    manager.VRMenuUI = menu;
    manager.m_Raycasters.emplace_back(menu->GetComponent<sl::Canvas>());
}

// A screen button that opens the VR menu in front of the user.
void BuildMenuButton(sl::Scene& scene, const ViewerValues& values) {
    sl::GameObject* canvas = RootCanvas(scene, "VROverlay", 5);
    sl::Button* open = PushButton(scene, "MenuButton", canvas, {0, 0}, {132, TheStyle().controlHeight}, values.menu,
                                  TheStyle().palette.surfaceRaised);
    Pin(open->gameObject(), Edge::BottomRight, {-16, 16});
    OnClick(open, open, [](sl::Button&) {
        if (VRCamera* rig = VRCamera::instance()) rig->OnClickMenu();
    });
}

// The manager, the magnet switch, the focus, the reticle and the menu, shared by both scenes; the
// menu opens at once where nothing else is to be seen yet (the VR scene), on request otherwise.
VRManager* BuildGaze(sl::Scene& scene, const ViewerValues& values, bool menuOpen) {
    sl::GameObject* root = Child(scene, "VRManager", nullptr);
    auto* manager = root->AddComponent<VRManager>();
    root->AddComponent<MagnetSensor>();
    root->AddComponent<CameraFocus>();
    BuildReticle(scene, *manager, values);
    BuildMenu(scene, *manager, values, root);
    BuildMenuButton(scene, values);
    manager->VRMenuUI->SetActive(menuOpen);
    return manager;
}

void BuildPlanet(sl::Scene& scene, sl::GameObject* parent, const ViewerPlanet& p, const ViewerValues& values) {
    const Style& style = TheStyle();
    sl::GameObject* planet = Child(scene, p.name, parent);
    planet->SetTag("Planet");
    planet->transform()->SetLocalPosition(p.position);
    planet->transform()->SetLocalScale({p.size, p.size, p.size});
    planet->AddComponent<sl::SphereCollider>();
    // The halo and the ring under it show while the planet is looked at.
    sl::GameObject* halo = planet;
    sl::MeshRenderer* glow = Shape(halo, "sphere", p.name + " highlight", values.highlightColor, "Unlit/Transparent");
    glow->SetEnabled(false);
    sl::GameObject* ring = Child(scene, "Highlight", planet);
    ring->transform()->SetLocalEulerAngles({90, 0, 0});
    ring->transform()->SetLocalScale({values.highlightScale, values.highlightScale, values.highlightScale});
    Shape(ring, "ring", p.name + " ring", values.highlightColor.WithAlpha(1), "Unlit/Transparent")->SetEnabled(false);
    // The sub-pivot grows while the planet is looked at; the model inside it turns.
    sl::GameObject* subPivot = Child(scene, "SubPivot", planet);
    sl::GameObject* model = Child(scene, "Model", subPivot);
    model->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    Shape(model, "sphere", p.name, sl::Color::White())->sharedMaterial()->Texture("_MainTex").texture =
        "surface:" + p.name;
    auto* spin = model->AddComponent<RotateScript>();
    spin->relativespeed = p.spin;
    if (auto* speed = scene.Find("VRManager")->GetComponent<ViewerSpeed>()) speed->spinners.emplace_back(spin);
    auto* grow = planet->AddComponent<VROrbitPlanet>();
    grow->subPivot = subPivot;
    grow->subPivotSize = values.gazeGrowth;
    sl::GameObject* narration = Child(scene, "Narration", planet);
    auto* player = narration->AddComponent<AudioPlayerButton>();
    player->title = p.name;
    player->narrationName = p.name;

    sl::GameObject* label = WorldPanel(scene, "Label", planet, {240, 60});
    label->transform()->SetLocalPosition({0, 0.75f, 0});
    const float s = 1.f / (p.size * 40); // 6 scene units wide, whatever the planet's size
    label->transform()->SetLocalScale({s, s, s});
    Words(label, p.name, style.type.heading);
}

} // namespace

void BuildVRCombinedARScene(sl::Scene& scene) {
    const ViewerValues values = LoadViewerValues();
    BuildGaze(scene, values, true);

    sl::GameObject* floor = Child(scene, "VR Plane", nullptr);
    floor->transform()->SetLocalScale({values.floorSize / 10, 1, values.floorSize / 10});
    Shape(floor, "plane", "floor", values.floorColor);
    auto* box = floor->AddComponent<sl::BoxCollider>();
    box->size = {10, 0.02f, 10};
    // Lines every few units, so that the floor reads as ground one can walk on.
    sl::GameObject* grid = Child(scene, "Grid", floor);
    grid->transform()->SetLocalPosition({0, 0.005f, 0});
    auto* lines = Shape(grid, "plane", "floor grid", values.gridColor, "Unlit/Transparent");
    lines->sharedMaterial()->Texture("_MainTex").texture = "builtin:grid";
    lines->sharedMaterial()->Texture("_MainTex").scale = {values.floorSize / values.gridSpacing,
                                                          values.floorSize / values.gridSpacing};

    sl::GameObject* pointer = Child(scene, "LocationPointer", nullptr);
    pointer->transform()->SetLocalScale({values.pointerSize, 0.05f, values.pointerSize});
    Shape(pointer, "cylinder", "location pointer", values.pointerColor, "Unlit/Transparent");
    pointer->SetActive(false);
    scene.Find("VRManager")->GetComponent<VRManager>()->locationPointer = pointer;

    BuildNarrationBar(scene, RootCanvas(scene, "NarrationUI", 5));
    sl::GameObject* planets = Child(scene, "Planets", nullptr);
    for (const ViewerPlanet& p : values.planets) BuildPlanet(scene, planets, p, values);

    sl::GameObject* space = Child(scene, "Space", nullptr);
    space->transform()->SetLocalScale({900, 900, 900});
    Shape(space, "sphere", "viewer sky", {0.02f, 0.03f, 0.08f, 1}, "Unlit/Color");
}

void BuildMixedCombinedARScene(sl::Scene& scene) {
    BuildCombinedARScene(scene);
    BuildGaze(scene, LoadViewerValues(), false);
}

} // namespace starlume
