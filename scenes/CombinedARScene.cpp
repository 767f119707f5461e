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
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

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

// The mode toggles' face: white labels need a darker button.
constexpr sl::Color kToggleButton{0.2f, 0.3f, 0.5f, 1};

sl::Button* ToggleButton(sl::Scene& scene, const char* name, sl::GameObject* canvas, sl::Vector2 at,
                         const char* label) {
    sl::GameObject* button = Rect(scene, name, canvas, at, {120, 60});
    button->AddComponent<sl::Image>()->color = kToggleButton;
    Words(Rect(scene, "Text", button, {0, 0}, {120, 60}), label);
    return button->AddComponent<sl::Button>();
}

sl::GameObject* Backdrop(sl::Scene& scene, const char* name, const char* mesh, float size, sl::Color colour,
                         const std::string& texture) {
    sl::GameObject* go = Child(scene, name, nullptr);
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = mesh;
    // Deep space, the Milky Way all round: the card monitor fades its alpha in while cards are in
    // view; over the camera picture the front end keeps it a faint veil.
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
    sl::GameObject* list = Rect(scene, "OrbitInfo", parent, {-520, 0}, {220, 600});
    const ListLayout rows{{0, 260}, {0, -62}};
    const std::vector<Body> bodies = values.OrbitList();
    const int planets = static_cast<int>(values.planets.size());
    for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
        const Body& e = bodies[static_cast<std::size_t>(i)];
        sl::GameObject* row = Rect(scene, e.name, list, rows.At(i), {220, 56});
        sl::GameObject* icon = Rect(scene, "Icon", row, {-80, 0}, {48, 48});
        icon->AddComponent<sl::Image>()->sprite = std::string("icons/") + e.name;
        sl::GameObject* name = Rect(scene, "Name", row, {30, 0}, {150, 48});
        Words(name, e.name);
        auto* panel = row->AddComponent<OrbitInfoPanel>();
        sl::GameObject* details = Rect(scene, "Details", row, {240, 0}, {260, 160});
        details->AddComponent<sl::Image>()->color = sl::Color(0, 0, 0, 0.6f);
        details->SetActive(false);
        panel->details = details;
        OnClick(row->AddComponent<sl::Button>(), &manager, [i](PlanetsARManager& m) { m.HighlightOrbitPlanet(i); });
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

    sl::GameObject* canvas = Rect(scene, "ARUI", nullptr);
    canvas->AddComponent<sl::Canvas>();
    manager->regularObjects = {canvas};

    sl::GameObject* prompt = Rect(scene, "ARStartPrompt", canvas, {0, 0}, {700, 80});
    Words(prompt, "Point the camera at a card");
    manager->arStartPrompt = prompt;

    // Below the menu's mode bar, on one line. The manager collapses the banner by giving it a
    // size of minus its width: it stretches across a holder of that width, so its width is the
    // holder's plus its size. Its text is cut to the banner, so none of it shows while collapsed.
    sl::GameObject* holder = Rect(scene, "OrbitModeNotifArea", canvas, {0, 240}, {780, 56});
    sl::GameObject* banner = Rect(scene, "OrbitModeNotif", holder);
    banner->rectTransform()->SetAnchorMin({0, 0});
    banner->rectTransform()->SetAnchorMax({1, 1});
    banner->rectTransform()->SetSizeDelta({0, 0});
    banner->AddComponent<sl::Image>()->color = sl::Color(0, 0, 0, 0.7f);
    banner->AddComponent<sl::RectMask2D>();
    sl::GameObject* text = Rect(scene, "Text", banner);
    text->rectTransform()->SetAnchorMin({0, 0});
    text->rectTransform()->SetAnchorMax({1, 1});
    text->rectTransform()->SetSizeDelta({-20, -4});
    Words(text, "Track the Sun card to start building the solar system");
    manager->orbitModeNotif = banner;

    sl::GameObject* row = Rect(scene, "SolarSystemRow", canvas, {0, 600}, {900, 90});
    const ListLayout icons{{-400, 0}, {100, 0}};
    int icon = 0;
    for (const Body& body : values.OrbitList())
        Rect(scene, body.name, row, icons.At(icon++), {80, 80})->AddComponent<sl::Image>()->sprite =
            "icons/" + body.name;
    manager->solarSystemRow = row;

    sl::GameObject* labels = Rect(scene, "OrbitLabels", canvas, {520, 0}, {200, 560});
    const ListLayout labelPlaces{{0, 245}, {0, -70}};
    int line = 0;
    for (const Body& planet : values.planets) {
        sl::GameObject* label = Rect(scene, planet.name, labels, labelPlaces.At(line++), {200, 60});
        Words(label, planet.name)->color = planet.colour;
        label->SetActive(false);
        manager->planetUIs.push_back(label);
    }

    sl::Button* orbitClick = ToggleButton(scene, "OrbitToggleButton", canvas, {560, -300}, "Orbit");
    OnClick(orbitClick, manager, &PlanetsARManager::OnSwitchMode);
    manager->orbitToggleButton = orbitClick;
    sl::GameObject* switchLook = Rect(scene, "OrbitToggle", orbitClick->gameObject(), {0, -40}, {60, 20});
    auto* toggle = switchLook->AddComponent<sl::Toggle>();
    toggle->interactable = false; // the button switches the mode; the toggle only shows it
    manager->orbitToggle = toggle;

    sl::Button* infoClick = ToggleButton(scene, "InfoToggleButton", canvas, {420, -300}, "Info");
    OnClick(infoClick, manager, &PlanetsARManager::OnHideAllUI);
    manager->infoToggleButton = infoClick;

    sl::GameObject* sliderPanel = Rect(scene, "SpeedSliderParent", canvas, {0, -630}, {520, 110});
    sliderPanel->AddComponent<sl::Image>()->color = sl::Color(0, 0, 0, 0.5f);
    manager->speedText = Words(Rect(scene, "SpeedText", sliderPanel, {0, 30}, {500, 40}), "Planet rotation speed");
    sl::GameObject* sliderObject = Rect(scene, "Slider", sliderPanel, {0, -20}, {460, 30});
    auto* slider = sliderObject->AddComponent<sl::Slider>();
    slider->minValue = values.speedMin;
    slider->maxValue = values.speedMax;
    slider->SetValueWithoutNotify(values.speedValue);
    speed->slider = slider;
    manager->speedSliderParent = sliderPanel;

    BuildOrbitInfoList(scene, canvas, *manager, values);
    BuildNarrationAndOverlay(scene, manager->planetOrder);
}

} // namespace starlume
