// "Combined AR Scene", the single-card AR scene loaded over the menu scene: the AR session
// manager with its speed slider, the AR menu manager with the space backgrounds, the AR camera's
// child, the general light, the dotted orbit lines, and the screen overlay: start prompt,
// orbit-mode banner, solar-system row, the two toggles, the speed slider panel, the orbit labels
// and the orbit-info list. The card objects themselves live in the menu scene. The planets, their
// colours, the light, the space backdrop and the speed slider's range come from the scene's
// values, assets/scenes/combined-ar-scene.json.
#include <string>
#include <vector>

#include "ar/ARMenuManager.h"
#include "ar/OrbitInfoPanel.h"
#include "ar/PlanetsARManager.h"
#include "ar/SpeedSlider.h"
#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Icons.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/OnOffLook.h"
#include "scenes/kit/SceneValues.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using namespace kit;

struct Body {
    std::string name;
    sl::Color colour;
};

// The card scene's content values (assets/scenes/combined-ar-scene.json).
struct CardSceneValues {
    // In orbit mode's placement order, which the orbit-info list, the orbit labels and the orbit
    // narration follow; the Sun comes after them in the list and the solar-system row.
    std::vector<Body> planets;
    Body sun;
    float lightIntensity = 1;
    sl::Vector3 lightAngles;
    sl::Color spaceColor{0, 0, 0, 0};
    float backdropSize = 1, outerBackdropSize = 1, sphereSize = 1;
    std::string sky; // the panorama on the backdrops
    float speedMin = 0, speedMax = 1, speedValue = 0;

    // The orbit-info list: the planets, then the Sun.
    std::vector<Body> OrbitList() const {
        std::vector<Body> list = planets;
        list.push_back(sun);
        return list;
    }
};

void ReadBody(FieldReader& in, Body& body) {
    in.Text("name", body.name);
    ReadColor(in, "color", body.colour);
}

CardSceneValues LoadCardSceneValues() {
    return LoadSceneValues<CardSceneValues>("scenes/combined-ar-scene.json", [](FieldReader& in, CardSceneValues& v) {
        in.ObjectList("planets", v.planets, ReadBody);
        in.Object("sun", [&](FieldReader& sun) { ReadBody(sun, v.sun); });
        in.Object("light", [&](FieldReader& light) {
            light.Number("intensity", v.lightIntensity);
            ReadVector(light, "angles", v.lightAngles);
        });
        in.Object("space", [&](FieldReader& space) {
            ReadColor(space, "color", v.spaceColor);
            space.Number("backdropSize", v.backdropSize);
            space.Number("outerBackdropSize", v.outerBackdropSize);
            space.Number("sphereSize", v.sphereSize);
            space.Text("sky", v.sky);
        });
        in.Object("speedSlider", [&](FieldReader& slider) {
            slider.Number("min", v.speedMin);
            slider.Number("max", v.speedMax);
            slider.Number("value", v.speedValue);
        });
    });
}

// A switch of the card scene (Info, Orbit): an icon and its label, in the accent colour while
// what it switches is on.
sl::Button* ToggleButton(sl::Scene& scene, const char* name, sl::GameObject* canvas, float fromBottom, const char* icon,
                         const char* label, PlanetsARManager* manager, bool PlanetsARManager::*on) {
    const Style& style = TheStyle();
    sl::Button* button = IconLabelButton(scene, name, canvas, {0, 0}, {132, style.controlHeight}, icon, label,
                                         style.palette.surfaceRaised);
    Pin(button->gameObject(), Edge::BottomRight, {-16, fromBottom});
    auto* look = button->gameObject()->AddComponent<OnOffLook>();
    look->face = button->gameObject()->GetComponent<sl::Image>();
    look->onColor = style.palette.accent;
    look->offColor = style.palette.surfaceRaised;
    sl::Ref<PlanetsARManager> ref = manager;
    look->state = [ref, on] {
        const PlanetsARManager* m = ref.get();
        return m && m->*on;
    };
    return button;
}

sl::GameObject* Backdrop(sl::Scene& scene, const char* name, const char* mesh, float size, sl::Color colour,
                         const std::string& texture) {
    sl::GameObject* go = Child(scene, name, nullptr);
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = mesh;
    // Deep space, the Milky Way all round: the card monitor fades its alpha in while cards are in
    // view; over the camera picture the front end leaves it out.
    auto material = sl::Material::Create(name, "Unlit/Transparent Backdrop");
    material->SetColor("_Color", colour);
    material->Texture("_MainTex").texture = texture;
    r->SetSharedMaterial(material);
    // Seen from inside, the panorama would read mirrored: the mirrored sphere turns it back.
    go->transform()->SetLocalScale({-size, size, size});
    return go;
}

void BuildOrbitInfoList(sl::Scene& scene, sl::GameObject* parent, PlanetsARManager& manager,
                        const CardSceneValues& values) {
    const Style& style = TheStyle();
    constexpr float kRow = 36, kStep = 40;
    const std::vector<Body> bodies = values.OrbitList();
    sl::GameObject* list = Rect(scene, "OrbitInfo", parent, {0, 0}, {180, kStep * static_cast<float>(bodies.size())});
    Pin(list, Edge::TopLeft, {16, -72});
    const int planets = static_cast<int>(values.planets.size());
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
        const Body& e = bodies[static_cast<std::size_t>(i)];
        sl::GameObject* row = Rect(scene, e.name, list, {0, 0}, {180, kRow});
        Pin(row, Edge::TopLeft, {0, -kStep * static_cast<float>(i)});
        auto* face = RoundedPicture(row, style.palette.surface.WithAlpha(0.6f), kRow * 0.5f, true);
        sl::GameObject* icon = Rect(scene, "Icon", row, {0, 0}, {22, 22});
        Pin(icon, Edge::Left, {8, 0});
        Picture(icon, e.colour, false)->sprite = "builtin:circle";
        sl::GameObject* name = Rect(scene, "Name", row);
        Fill(name, 38, 0, 8, 0);
        Words(name, e.name, style.type.label, sl::TextAnchor::MiddleLeft);
        auto* panel = row->AddComponent<OrbitInfoPanel>();
        sl::GameObject* details = Rect(scene, "Details", row, {0, 0}, {260, 160});
        Pin(details, Edge::TopLeft, {188, 0});
        RoundedPicture(details, style.palette.surface, style.panelRadius, false, true);
        details->SetActive(false);
        panel->details = details;
        auto* button = row->AddComponent<sl::Button>();
        button->targetGraphic = face;
        button->stateColors = style.states;
        OnClick(button, &manager, [i](PlanetsARManager& m) { m.HighlightOrbitPlanet(i); });
        manager.planetIcons.push_back(icon);
        manager.planetText.push_back(name);
        if (i < planets) manager.planetOVerlayInfos.push_back(panel);
        manager.planetColors.push_back(e.colour);
    }
    manager.orbitInfoParent = list;
}

} // namespace

void BuildCombinedARScene(sl::Scene& scene) {
    sl::GameObject* root = Child(scene, "PlanetsARManager", nullptr);
    auto* manager = root->AddComponent<PlanetsARManager>();
    auto* speed = root->AddComponent<SpeedSlider>();
    const CardSceneValues values = LoadCardSceneValues();
    for (const Body& planet : values.planets) manager->planetOrder.emplace_back(planet.name);

    sl::GameObject* cameraChild = Child(scene, "ARCameraChildLeft", nullptr);
    sl::GameObject* cameraCanvas = Rect(scene, "PanelCanvas", cameraChild);
    cameraCanvas->AddComponent<sl::Canvas>()->renderMode = sl::RenderMode::ScreenSpaceCamera;
    manager->arCameraChildLeft = cameraChild;

    sl::GameObject* light = Child(scene, "DirectionalLight", nullptr);
    light->AddComponent<sl::Light>()->intensity = values.lightIntensity;
    light->transform()->SetEulerAngles(values.lightAngles);
    manager->directionalLight = light;

    sl::GameObject* dotted = Child(scene, "DottedOrbitLines", nullptr);
    auto* lines = dotted->AddComponent<sl::LineRenderer>();
    auto dots = sl::Material::Create("dotted line", "Unlit/Transparent");
    dots->Texture("_MainTex").texture = "effects/dots";
    lines->SetSharedMaterial(dots);
    manager->dottedMat = lines;

    sl::GameObject* menuObject = Child(scene, "ARMenuManager", nullptr);
    auto* menu = menuObject->AddComponent<ARMenuManager>();
    menu->spaceBG = Backdrop(scene, "SpaceBG", "sphere", values.backdropSize, values.spaceColor, values.sky);
    menu->spaceBG2 = Backdrop(scene, "SpaceBG2", "sphere", values.outerBackdropSize, values.spaceColor, values.sky);
    menu->spaceSphere = Backdrop(scene, "SpaceSphere", "sphere", values.sphereSize, values.spaceColor, values.sky);
    menu->spaceSphere->SetActive(false);

    sl::GameObject* canvas = RootCanvas(scene, "ARUI", 0);
    manager->regularObjects = {canvas};
    const Style& style = TheStyle();

    sl::GameObject* prompt = Rect(scene, "ARStartPrompt", canvas, {0, 0}, {700, 80});
    Words(prompt, "Point the camera at a card", style.type.heading);
    manager->arStartPrompt = prompt;

    // Below the menu's mode bar and its camera notice, on one line.
    sl::GameObject* banner = Rect(scene, "OrbitModeNotif", canvas, {0, 0}, {600, 44});
    Pin(banner, Edge::Top, {0, -116});
    RoundedPicture(banner, style.palette.surface, 22, false, true);
    banner->AddComponent<sl::RectMask2D>(); // folded by width, its line goes with it
    Words(Rect(scene, "Text", banner, {0, 0}, {580, 40}), "Track the Sun card to start building the solar system",
          style.type.label);
    manager->orbitModeNotif = banner;

    // The session moves the row between local y 600 (hidden) and 458 (shown, in orbit mode); its
    // dock puts those just above the top edge and just below the top bar.
    sl::GameObject* rowDock = Rect(scene, "SolarSystemDock", canvas, {0, 0}, {0, 0});
    Pin(rowDock, Edge::Top, {0, -555});
    sl::GameObject* row = Rect(scene, "SolarSystemRow", rowDock, {0, 600}, {576, 64});
    const ListLayout icons{{-256, 0}, {64, 0}};
    int icon = 0;
    for (const Body& body : values.OrbitList()) {
        sl::Image* dot = Picture(Rect(scene, body.name, row, icons.At(icon++), {48, 48}), body.colour, false);
        dot->sprite = "builtin:circle";
    }
    manager->solarSystemRow = row;

    sl::GameObject* labels = Rect(scene, "OrbitLabels", canvas, {0, 0}, {160, 352});
    Pin(labels, Edge::Right, {-132, 24}); // left of the orbit zoom panel on the right edge
    int line = 0;
    for (const Body& planet : values.planets) {
        sl::GameObject* label = Rect(scene, planet.name, labels, {0, 0}, {160, 40});
        Pin(label, Edge::Top, {0, -44.f * static_cast<float>(line++)});
        Words(label, planet.name, style.type.body)->color = planet.colour;
        label->SetActive(false);
        manager->planetUIs.push_back(label);
    }

    sl::Button* orbitClick = ToggleButton(scene, "OrbitToggleButton", canvas, 16, icons::kOrbit, "Orbit", manager,
                                          &PlanetsARManager::isMode2On);
    OnClick(orbitClick, manager, &PlanetsARManager::OnSwitchMode);
    manager->orbitToggleButton = orbitClick;
    sl::GameObject* switchLook = Rect(scene, "OrbitToggle", orbitClick->gameObject(), {0, 0}, {0, 0});
    auto* toggle = switchLook->AddComponent<sl::Toggle>();
    toggle->interactable = false; // the button switches the mode; the toggle only shows it
    manager->orbitToggle = toggle;

    sl::Button* infoClick = ToggleButton(scene, "InfoToggleButton", canvas, 16 + style.controlHeight + style.space.s,
                                         icons::kInfo, "Info", manager, &PlanetsARManager::isInfoOn);
    OnClick(infoClick, manager, &PlanetsARManager::OnHideAllUI);
    manager->infoToggleButton = infoClick;

    // The session moves the speed panel between local y -630 (hidden) and -425 (shown); its dock
    // puts those below the bottom edge and just above the sign-in notice, at the left.
    sl::GameObject* dock = Rect(scene, "SpeedSliderDock", canvas, {0, 0}, {0, 0});
    Pin(dock, Edge::BottomLeft, {16 + 180, 580});
    sl::GameObject* sliderPanel = Rect(scene, "SpeedSliderParent", dock, {0, -630}, {360, 80});
    RoundedPicture(sliderPanel, style.palette.surface, style.panelRadius, true, true);
    manager->speedText =
        Words(Rect(scene, "SpeedText", sliderPanel, {0, 18}, {330, 28}), "Planet rotation speed", style.type.label);
    sl::Slider* slider = SliderControl(scene, "Slider", sliderPanel, {0, -14}, {320, 32});
    slider->minValue = values.speedMin;
    slider->maxValue = values.speedMax;
    slider->SetValueWithoutNotify(values.speedValue);
    speed->slider = slider;
    manager->speedSliderParent = sliderPanel;

    BuildOrbitInfoList(scene, canvas, *manager, values);
    BuildOrbitZoomControls(scene, *manager, canvas);
    BuildNarrationAndOverlay(scene, manager->planetOrder);
}

} // namespace starlume
