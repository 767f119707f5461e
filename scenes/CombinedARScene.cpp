// "Combined AR Scene", the single-card AR scene loaded over the menu scene: the AR session
// manager with its speed slider, the AR menu manager with the space backgrounds, the AR camera's
// child, the general light, the dotted orbit lines, and the screen overlay: start prompt,
// orbit-mode banner, solar-system row, the two toggles, the speed slider panel, the orbit labels
// and the orbit-info list. The card objects themselves live in the menu scene.
#include <string>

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

namespace starlume {
namespace {

// The orbit-info list: the eight planets in placement order, then the Sun.
struct ListEntry {
    const char* name;
    sl::Color colour;
};
const ListEntry kOrbitList[] = {
    {"Mercury", {0.72f, 0.70f, 0.68f, 1}}, {"Venus", {0.93f, 0.79f, 0.49f, 1}},
    {"Earth", {0.25f, 0.55f, 1.f, 1}},     {"Mars", {0.89f, 0.36f, 0.22f, 1}},
    {"Jupiter", {0.85f, 0.65f, 0.45f, 1}}, {"Saturn", {0.96f, 0.86f, 0.58f, 1}},
    {"Uranus", {0.55f, 0.87f, 0.93f, 1}},  {"Neptune", {0.30f, 0.45f, 0.95f, 1}},
    {"Sun", {1.f, 235.f / 255.f, 4.f / 255.f, 1}},
};
constexpr int kPlanets = 8;

sl::GameObject* UI(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, name, parent->transform(), true);
    go->rectTransform()->SetAnchoredPosition(at);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

// The mode toggles' face: white labels need a darker button.
constexpr sl::Color kToggleButton{0.2f, 0.3f, 0.5f, 1};

sl::Text* TextIn(sl::GameObject* go, std::string text) {
    auto* t = go->AddComponent<sl::Text>();
    t->text = std::move(text);
    t->alignment = sl::TextAnchor::MiddleCenter;
    return t;
}

sl::GameObject* Backdrop(sl::Scene& scene, const char* name, const char* mesh, float size) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, name);
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = mesh;
    auto material = sl::Material::Create(name, "Unlit/Transparent");
    // Deep space: the card monitor fades its alpha in while cards are in view.
    material->SetColor("_Color", sl::Color{0.01f, 0.015f, 0.05f, 0});
    r->SetSharedMaterial(material);
    go->transform()->SetLocalScale({size, size, size});
    return go;
}

void BuildOrbitInfoList(sl::Scene& scene, sl::GameObject* parent, PlanetsARManager& manager) {
    sl::GameObject* list = UI(scene, "OrbitInfo", parent, {-520, 0}, {220, 600});
    for (int i = 0; i < 9; ++i) {
        const ListEntry& e = kOrbitList[i];
        sl::GameObject* row = UI(scene, e.name, list, {0, 260.f - 62.f * static_cast<float>(i)}, {220, 56});
        sl::GameObject* icon = UI(scene, "Icon", row, {-80, 0}, {48, 48});
        icon->AddComponent<sl::Image>()->sprite = std::string("icons/") + e.name;
        sl::GameObject* name = UI(scene, "Name", row, {30, 0}, {150, 48});
        TextIn(name, e.name);
        auto* panel = row->AddComponent<OrbitInfoPanel>();
        sl::GameObject* details = UI(scene, "Details", row, {240, 0}, {260, 160});
        details->AddComponent<sl::Image>()->color = sl::Color(0, 0, 0, 0.6f);
        details->SetActive(false);
        panel->details = details;
        if (auto* button = row->AddComponent<sl::Button>())
            button->onClick.Add([&manager, i] { manager.HighlightOrbitPlanet(i); });
        manager.planetIcons.push_back(icon);
        manager.planetText.push_back(name);
        if (i < kPlanets) manager.planetOVerlayInfos.push_back(panel);
        manager.planetColors.push_back(e.colour);
    }
    manager.orbitInfoParent = list;
}

} // namespace

void BuildCombinedARScene(sl::Scene& scene) {
    sl::GameObject* root = sl::GameObject::CreateIn(scene, "PlanetsARManager");
    auto* manager = root->AddComponent<PlanetsARManager>();
    auto* speed = root->AddComponent<SpeedSlider>();
    for (int i = 0; i < kPlanets; ++i) manager->planetOrder.emplace_back(kOrbitList[i].name);

    sl::GameObject* cameraChild = sl::GameObject::CreateIn(scene, "ARCameraChildLeft");
    sl::GameObject* cameraCanvas = sl::GameObject::CreateIn(scene, "PanelCanvas", cameraChild->transform(), true);
    cameraCanvas->AddComponent<sl::Canvas>()->renderMode = sl::RenderMode::ScreenSpaceCamera;
    manager->arCameraChildLeft = cameraChild;

    sl::GameObject* light = sl::GameObject::CreateIn(scene, "DirectionalLight");
    light->AddComponent<sl::Light>()->intensity = 1.1f;
    light->transform()->SetEulerAngles({50, -30, 0});
    manager->directionalLight = light;

    sl::GameObject* dotted = sl::GameObject::CreateIn(scene, "DottedOrbitLines");
    auto* lines = dotted->AddComponent<sl::LineRenderer>();
    auto dots = sl::Material::Create("dotted line", "Unlit/Transparent");
    dots->Texture("_MainTex").texture = "effects/dots";
    lines->SetSharedMaterial(dots);
    manager->dottedMat = lines;

    sl::GameObject* menuObject = sl::GameObject::CreateIn(scene, "ARMenuManager");
    auto* menu = menuObject->AddComponent<ARMenuManager>();
    menu->spaceBG = Backdrop(scene, "SpaceBG", "sphere", 400);
    menu->spaceBG2 = Backdrop(scene, "SpaceBG2", "sphere", 420);
    menu->spaceSphere = Backdrop(scene, "SpaceSphere", "sphere", 90);
    menu->spaceSphere->SetActive(false);

    sl::GameObject* canvas = sl::GameObject::CreateIn(scene, "ARUI", nullptr, true);
    canvas->AddComponent<sl::Canvas>();
    manager->regularObjects = {canvas};

    sl::GameObject* prompt = UI(scene, "ARStartPrompt", canvas, {0, 0}, {700, 80});
    TextIn(prompt, "Point the camera at a card");
    manager->arStartPrompt = prompt;

    // Below the menu's mode bar, on one line.
    sl::GameObject* banner = UI(scene, "OrbitModeNotif", canvas, {0, 240}, {780, 56});
    banner->AddComponent<sl::Image>()->color = sl::Color(0, 0, 0, 0.7f);
    TextIn(UI(scene, "Text", banner, {0, 0}, {760, 52}), "Track the Sun card to start building the solar system");
    manager->orbitModeNotif = banner;

    sl::GameObject* row = UI(scene, "SolarSystemRow", canvas, {0, 600}, {900, 90});
    for (int i = 0; i < 9; ++i)
        UI(scene, kOrbitList[i].name, row, {-400.f + 100.f * static_cast<float>(i), 0}, {80, 80})
            ->AddComponent<sl::Image>()->sprite = std::string("icons/") + kOrbitList[i].name;
    manager->solarSystemRow = row;

    sl::GameObject* labels = UI(scene, "OrbitLabels", canvas, {520, 0}, {200, 560});
    for (int i = 0; i < kPlanets; ++i) {
        sl::GameObject* label = UI(scene, kOrbitList[i].name, labels, {0, 245.f - 70.f * static_cast<float>(i)}, {200, 60});
        TextIn(label, kOrbitList[i].name)->color = kOrbitList[i].colour;
        label->SetActive(false);
        manager->planetUIs.push_back(label);
    }

    sl::GameObject* orbitButton = UI(scene, "OrbitToggleButton", canvas, {560, -300}, {120, 60});
    orbitButton->AddComponent<sl::Image>()->color = kToggleButton;
    TextIn(UI(scene, "Text", orbitButton, {0, 0}, {120, 60}), "Orbit");
    auto* orbitClick = orbitButton->AddComponent<sl::Button>();
    orbitClick->onClick.Add([manager] { manager->OnSwitchMode(); });
    manager->orbitToggleButton = orbitClick;
    sl::GameObject* switchLook = UI(scene, "OrbitToggle", orbitButton, {0, -40}, {60, 20});
    auto* toggle = switchLook->AddComponent<sl::Toggle>();
    toggle->interactable = false; // the button switches the mode; the toggle only shows it
    manager->orbitToggle = toggle;

    sl::GameObject* infoButton = UI(scene, "InfoToggleButton", canvas, {420, -300}, {120, 60});
    infoButton->AddComponent<sl::Image>()->color = kToggleButton;
    TextIn(UI(scene, "Text", infoButton, {0, 0}, {120, 60}), "Info");
    auto* infoClick = infoButton->AddComponent<sl::Button>();
    infoClick->onClick.Add([manager] { manager->OnHideAllUI(); });
    manager->infoToggleButton = infoClick;

    sl::GameObject* sliderPanel = UI(scene, "SpeedSliderParent", canvas, {0, -630}, {520, 110});
    sliderPanel->AddComponent<sl::Image>()->color = sl::Color(0, 0, 0, 0.5f);
    manager->speedText = TextIn(UI(scene, "SpeedText", sliderPanel, {0, 30}, {500, 40}), "Planet rotation speed");
    sl::GameObject* sliderObject = UI(scene, "Slider", sliderPanel, {0, -20}, {460, 30});
    auto* slider = sliderObject->AddComponent<sl::Slider>();
    slider->minValue = 0.05f;
    slider->maxValue = 1;
    slider->SetValueWithoutNotify(0.5f);
    speed->slider = slider;
    manager->speedSliderParent = sliderPanel;

    BuildOrbitInfoList(scene, canvas, *manager);
    BuildNarrationAndOverlay(scene);
}

} // namespace starlume
