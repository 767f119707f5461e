// The cutaway of a planet or Sun card (menu scene): on a card whose body record lists
// interior layers, the layered model beside the whole one (turned to the viewing angle of the
// cutaway values), the collider a double tap must hit, the legend with one button per layer (and
// "None"), each layer's label box with the record's description (an atmosphere also with its
// make-up), the pointer dots on the cut and the pointer line. Everything sits on the sub-pivot,
// which faces the camera, so the cut and its legend face the learner.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ar/PlanetMarkerScript.h"
#include "ar/cutaway/AtmosphereAnimation.h"
#include "ar/cutaway/BloopArrayScript.h"
#include "ar/cutaway/BloopOnEnable.h"
#include "ar/cutaway/CutawayScript.h"
#include "ar/cutaway/InteriorButtonsGroup.h"
#include "ar/cutaway/InteriorLineRenderer.h"
#include "ar/cutaway/LayeredModel.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/CutawayLooks.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"

namespace starlume {
namespace {

using namespace kit;

constexpr float kBodyRadius = 0.5f; // the card model's radius, in the sub-pivot's units
constexpr float kPlanetRestDepth = 0.25f, kSunRestDepth = 1.f; // the cutaway's rest depth d
constexpr float kPanelScale = 0.0032f; // world units per canvas unit of the legend
constexpr float kLegendWidth = 300, kRowHeight = 50, kLegendTop = 56;
constexpr float kBoxWidth = 360, kBoxHeight = 250, kChartHeight = 150;
constexpr float kGap = 0.12f; // between the body and the legend or the labels
constexpr sl::Color kPanelColour{0.04f, 0.06f, 0.12f, 0.82f};
constexpr sl::Color kButtonGrey{0.5f, 0.5f, 0.5f, 1};
constexpr sl::Color kRowColour{1, 1, 1, 0.06f};
// Colours of an atmosphere chart's gases, in the order the values list them.
constexpr sl::Color kGasColours[] = {
    {0.35f, 0.6f, 1, 1}, {0.6f, 0.9f, 0.6f, 1}, {1, 0.8f, 0.35f, 1}, {0.9f, 0.5f, 0.9f, 1}};

const SO_HeavenlyBody_Details* BodyRecord(const std::string& name) {
    for (const auto& body : SharedContent().HeavenlyBodies())
        if (body && body->objectName == name) return body.get();
    return nullptr;
}

std::string Percent(float percent) {
    char text[32];
    std::snprintf(text, sizeof text, percent >= 10 ? "%.0f%%" : "%.1f%%", static_cast<double>(percent));
    return text;
}

// The make-up of an atmosphere: one bar per gas side by side, each as wide as its share, growing
// in a time that follows its share; the gases' names below, revealed by a band that grows down.
void BuildAtmosphereChart(sl::Scene& scene, sl::GameObject* box, const std::vector<cutaway::Gas>& gases) {
    constexpr float kChartWidth = 900, kChartScale = 0.36f;
    sl::GameObject* chart =
        Rect(scene, "Composition", box, {0, -kBoxHeight / 2 + 20 + kChartHeight / 2}, {kChartWidth, 320});
    chart->transform()->SetLocalScale({kChartScale, kChartScale, kChartScale});
    auto* animation = chart->AddComponent<AtmosphereAnimation>();
    float left = -kChartWidth / 2;
    float total = 0;
    for (const cutaway::Gas& gas : gases) total += gas.percent;
    const float share = total > 100 ? total : 100; // the rest, when the gases listed fall short
    const int count = static_cast<int>(gases.size());
    for (int i = 0; i < count; ++i) {
        const cutaway::Gas& gas = gases[static_cast<std::size_t>(i)];
        const float width = std::max(6.f, kChartWidth * gas.percent / share);
        sl::GameObject* bar = Rect(scene, gas.name, chart, {left, 80}, {width, AtmosphereAnimation::kBarHeight});
        bar->rectTransform()->SetPivot({0, 0.5f});
        auto* image = Picture(bar, kGasColours[static_cast<std::size_t>(i) % std::size(kGasColours)], false);
        animation->bars.emplace_back(image);
        animation->percentages.push_back(0.3f + 0.7f * gas.percent / 100.f);
        left += width;
    }
    sl::GameObject* band = Rect(scene, "Arrows", chart, {0, -10}, {kChartWidth, AtmosphereAnimation::kArrowHeight});
    band->rectTransform()->SetPivot({0.5f, 1});
    animation->arrowsParent = Picture(band, {1, 1, 1, 0.12f}, false);
    animation->arrowDelay = 0.4f;
    const float column = kChartWidth / static_cast<float>(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        const cutaway::Gas& gas = gases[static_cast<std::size_t>(i)];
        sl::Text* name =
            Label(scene, gas.name + " label", chart, {-kChartWidth / 2 + column * (static_cast<float>(i) + 0.5f), -70},
                  {column, 110}, gas.name + "\n" + Percent(gas.percent), 54);
        name->color = kGasColours[static_cast<std::size_t>(i) % std::size(kGasColours)];
    }
}

// The label box of a layer: its name in its colour, the record's description, and for an
// atmosphere with known make-up the chart; it stands on `bottomCentre`, and `end` is where the
// pointer line meets it (the middle of its right edge).
sl::GameObject* BuildLabelBox(sl::Scene& scene, sl::GameObject* legend, const cutaway::ModelLayer& layer,
                              const cutaway::BodyLooks* body, sl::Vector2 bottomCentre, sl::GameObject*& end) {
    const bool chart = layer.part == Part::ATMOSPHERE && body && !body->atmosphere.empty();
    const float height = kBoxHeight + (chart ? kChartHeight : 0);
    const sl::Vector2 at{bottomCentre.x, bottomCentre.y + height / 2};
    sl::GameObject* box = Rect(scene, layer.label + " label", legend, at, {kBoxWidth, height});
    Picture(box, kPanelColour, false);
    sl::Text* title = Label(scene, "Name", box, {0, height / 2 - 28}, {kBoxWidth - 24, 40}, layer.label, 26);
    title->bold = true;
    title->color = layer.color.WithAlpha(1);
    Label(scene, "Description", box, {0, height / 2 - 48 - 90}, {kBoxWidth - 24, 180}, layer.description, 18,
          sl::TextAnchor::UpperLeft);
    if (chart) BuildAtmosphereChart(scene, box, body->atmosphere);
    end = Rect(scene, "PointerEnd", box, {kBoxWidth / 2, 0}, {2, 2});
    box->transform()->SetLocalScale({0, 0, 0});
    return box;
}

// A dot on the cut in the middle of a layer's band, where the pointer line starts.
sl::GameObject* PointerDot(sl::Scene& scene, sl::GameObject* cut, const cutaway::LayeredModel& model, std::size_t i,
                           float restDepth) {
    const float outer = model.layers[i].radius * kBodyRadius;
    const float inner = i + 1 < model.layers.size() ? model.layers[i + 1].radius * kBodyRadius : 0.f;
    const float m = (outer + inner) / 2;
    // The innermost layer stays whole: its dot sits on its front; the others on their cut.
    const bool whole = i + 1 == model.layers.size() && outer < restDepth;
    const float z = whole ? -std::sqrt(std::max(outer * outer - m * m, 0.f))
                          : -CutawayScript::kLayerStep * static_cast<float>(i) - 0.01f;
    sl::GameObject* dot = Child(scene, "Pointer " + std::to_string(i), cut);
    dot->transform()->SetLocalPosition({-m, 0, z});
    dot->transform()->SetLocalScale({0.035f, 0.035f, 0.035f});
    auto* mesh = dot->AddComponent<sl::MeshRenderer>();
    mesh->mesh = "sphere";
    mesh->castShadows = false;
    auto white = sl::Material::Create("cutaway pointer", "Unlit/Color");
    white->SetColor(sl::Color::White());
    mesh->SetSharedMaterial(std::move(white));
    mesh->SetEnabled(false); // the card is not seen yet
    dot->AddComponent<BloopOnEnable>();
    dot->SetActive(false);
    return dot;
}

void BuildCutaway(sl::Scene& scene, PlanetMarkerScript& marker, const SO_HeavenlyBody_Details& record,
                  const CutawayValues& values) {
    sl::GameObject* card = marker.gameObject();
    sl::GameObject* sub = marker.subPivot.get();
    if (!sub || !marker.model || record.parts.empty()) return;
    const bool isSun = card->name() == "Sun";
    const float restDepth = isSun ? kSunRestDepth : kPlanetRestDepth;
    // The legend keeps its size on the Sun card, whose pivot is scaled down.
    const float pivotScale = marker.pivot ? std::max(marker.pivot->localScale().x, 1e-3f) : 1.f;
    const float panelScale = kPanelScale / pivotScale;

    auto* cutaway = card->AddComponent<CutawayScript>();
    cutaway->d = restDepth;
    sl::GameObject* cut = Child(scene, "Cutaway", sub);
    cut->transform()->SetLocalEulerAngles(values.viewAngles);
    const cutaway::LayeredModel model =
        cutaway::BuildLayeredModel(scene, cut, record, values.looks, kBodyRadius, restDepth);
    for (sl::GameObject* sphere : model.layerSpheres) sphere->GetComponent<sl::MeshRenderer>()->SetEnabled(false);
    cutaway->layers = static_cast<int>(model.layers.size());
    cutaway->layerObjects = model.layerObjects;
    cutaway->innerPlane = model.innerPlane;
    cutaway->outerPlane = model.outerPlane;
    cutaway->mainModels = marker.model->gameObject();
    cutaway->cutAwayMain = cut;
    cutaway->cutAwayModels = model.root;
    if (sl::Transform* label = card->transform()->Find("Label")) cutaway->planetText = label->gameObject();

    sl::GameObject* colliderObject = Child(scene, std::string(CutawayScript::kColliderPrefix) + card->name(), sub);
    auto* collider = colliderObject->AddComponent<sl::SphereCollider>();
    collider->radius = kBodyRadius * std::max(1.f, model.layers.front().radius) * 1.05f;
    collider->SetEnabled(false); // the card is not seen yet

    // The legend left of the body and the label boxes, children of it, above the legend: the
    // card's facts panel stands right of the body, and the pointer runs from the cut on the
    // body's left up to the box.
    const int rows = static_cast<int>(model.layers.size()) + 1; // and "None"
    const float legendHeight = kLegendTop + kRowHeight * static_cast<float>(rows) + 16;
    const float outerRadius = kBodyRadius * model.layers.front().radius;
    sl::GameObject* legend = WorldPanel(scene, "Interior Info", sub, {kLegendWidth, legendHeight});
    legend->transform()->SetLocalScale({panelScale, panelScale, panelScale});
    // In the sub-pivot's units, which the Sun card's pivot scales down.
    const float legendX = -(outerRadius + (kGap + kLegendWidth / 2 * kPanelScale) / pivotScale);
    legend->transform()->SetLocalPosition({legendX, 0, 0});
    Picture(legend, kPanelColour, true);
    Label(scene, "Title", legend, {0, legendHeight / 2 - 30}, {kLegendWidth - 20, 40}, "Layers", 26)->bold = true;
    auto* bloop = legend->AddComponent<BloopArrayScript>();
    auto* group = legend->AddComponent<InteriorButtonsGroup>();

    sl::GameObject* pointerLine = Child(scene, "InteriorPointers", sub);
    auto* line = pointerLine->AddComponent<sl::LineRenderer>();
    line->startWidth = line->endWidth = 0.006f;
    line->startColor = line->endColor = sl::Color::White();
    line->SetSharedMaterial(sl::Material::Create("cutaway pointer line", "Unlit/Color"));
    line->SetEnabled(false); // the card is not seen yet
    auto* pointer = pointerLine->AddComponent<InteriorLineRenderer>();
    pointer->lr = line;
    pointerLine->SetActive(false);

    // In the legend's canvas units: right edges aligned, a gap above the legend.
    const sl::Vector2 boxBottom{(kLegendWidth - kBoxWidth) / 2, legendHeight / 2 + kGap / kPanelScale / 2};
    const cutaway::BodyLooks* body = values.looks.Body(record.objectName);
    for (int i = 0; i < rows; ++i) {
        const bool none = i + 1 == rows;
        const std::string label = none ? "None" : model.layers[static_cast<std::size_t>(i)].label;
        sl::GameObject* row = Rect(scene, label + " button", legend,
                                   {0, legendHeight / 2 - kLegendTop - kRowHeight * (static_cast<float>(i) + 0.5f)},
                                   {kLegendWidth - 30, kRowHeight - 8});
        Picture(row, kRowColour, true);
        auto* button = row->AddComponent<sl::Button>();
        // The legend paints the swatch and its text (its first child) cyan when chosen, else grey.
        sl::GameObject* swatch = Rect(scene, "Swatch", row, {-(kLegendWidth - 30) / 2 + 22, 0}, {20, 20});
        auto* image = Picture(swatch, kButtonGrey, false);
        Label(scene, "Label", swatch, {22 + 100, 0}, {210, kRowHeight - 8}, label, 21, sl::TextAnchor::MiddleLeft)
            ->color = kButtonGrey;
        group->buttons.emplace_back(image);
        bloop->buttons.emplace_back(image);
        bloop->arrayObjects.emplace_back(row);
        OnClick(button, bloop, [i](BloopArrayScript& b) { b.OnclickButton(i); });
        OnClick(button, group, [i](InteriorButtonsGroup& g) { g.ChangeButtonColor(i); });
        OnClick(button, pointer, [i](InteriorLineRenderer& l) { l.ChangePos(i); });
        if (none) continue;
        const auto layer = static_cast<std::size_t>(i);
        sl::GameObject* end = nullptr;
        sl::GameObject* box = BuildLabelBox(scene, legend, model.layers[layer], body, boxBottom, end);
        bloop->textBoxes.emplace_back(box);
        bloop->layermats.emplace_back(model.layerSpheres[layer]);
        sl::GameObject* dot = PointerDot(scene, cut, model, layer, restDepth);
        bloop->pointers.emplace_back(dot);
        pointer->pointA.emplace_back(dot->transform());
        pointer->pointB.emplace_back(end->transform());
    }
    legend->SetActive(false);

    cutaway->interiorInfo = legend;
    cutaway->interiorPointers = pointerLine;
}

} // namespace

void BuildCardCutaway(sl::Scene& scene, sl::GameObject& card, const CutawayValues& values) {
    auto* marker = card.GetComponent<PlanetMarkerScript>();
    if (!marker) return;
    if (const SO_HeavenlyBody_Details* record = BodyRecord(card.name())) BuildCutaway(scene, *marker, *record, values);
}

} // namespace starlume
