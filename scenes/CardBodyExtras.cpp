// What the Sun, moon, probe, comet, exoplanet and galaxy cards add to the body cards of the menu scene
// (after the cards and their panels are built): the miniature moons and probes on the planet cards
// that those cards dock to, the moon card's circle and highlight, the probe's pivots, model parts,
// instrument signals and panel tabs, the comet's tail, the turning overlays and the Sun panel's
// three views. The looks come
// from assets/scenes/card-bodies.json.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ar/BodyKindRows.h"
#include "ar/CometMarkerScript.h"
#include "ar/ExoplanetMarkerScript.h"
#include "ar/GalaxyMarkerScript.h"
#include "ar/IndieMoonMarkerScript.h"
#include "ar/PlanetMarkerScript.h"
#include "ar/RotateScriptOverlay.h"
#include "ar/SatelliteMarkerScript.h"
#include "ar/SunInstructions.h"
#include "ar/SunOrbitManager.h"
#include "ar/panels/PanelLookat.h"
#include "catalogue/CardList.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/services/Folders.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/tracking/TrackingKit.h"
#include "scenes/ProbeModel.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneCardList.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {

using namespace kit;

struct CardBodyValues {
    float firstOrbit = 1, orbitSpacing = 0.2f, smallestMoon = 0.1f, largestMoon = 0.3f, probeSize = 0.15f;
    float orbitSpeed = 0;
    sl::Color circleColor{0, 1, 1, 1}, highlightColor{1, 1, 1, 0.3f};
    float circleScale = 1.5f, highlightScale = 1.1f;
    sl::Color signalColor{1, 1, 1, 1};
    ProbeLooks probes; // assets/scenes/probes.json
    float signalScale = 0.3f;
    float tailLength = 1, tailWidth = 0.3f;
    sl::Color tailColor{1, 1, 1, 0.5f};
};

namespace {

CardBodyValues LoadCardBodyValuesNow() {
    CardBodyValues values =
        LoadSceneValues<CardBodyValues>("scenes/card-bodies.json", [](FieldReader& in, CardBodyValues& v) {
            in.Object("miniatures", [&](FieldReader& m) {
                m.Number("firstOrbit", v.firstOrbit);
                m.Number("orbitSpacing", v.orbitSpacing);
                m.Number("smallestMoon", v.smallestMoon);
                m.Number("largestMoon", v.largestMoon);
                m.Number("probeSize", v.probeSize);
                m.Number("orbitSpeed", v.orbitSpeed);
            });
            in.Object("moonCircle", [&](FieldReader& c) {
                ReadColor(c, "color", v.circleColor);
                c.Number("scale", v.circleScale);
            });
            in.Object("moonHighlight", [&](FieldReader& h) {
                ReadColor(h, "color", v.highlightColor);
                h.Number("scale", v.highlightScale);
            });
            in.Object("probe", [&](FieldReader& p) {
                ReadColor(p, "signalColor", v.signalColor);
                p.Number("signalScale", v.signalScale);
            });
            in.Object("comet", [&](FieldReader& c) {
                c.Number("tailLength", v.tailLength);
                c.Number("tailWidth", v.tailWidth);
                ReadColor(c, "tailColor", v.tailColor);
            });
        });
    values.probes = LoadProbeLooks();
    return values;
}

void BuildProbeTabs(sl::Scene& scene, sl::GameObject& card);

// A mesh on its own object, disabled until its card is seen (the card handler enables it). Marks
// (rings, signals, the tail) are flat colours; the probe's parts and miniatures are lit.
sl::GameObject* MeshPart(sl::Scene& scene, const std::string& name, sl::GameObject* parent, const char* mesh,
                         const std::string& material, sl::Color colour, sl::Vector3 at, sl::Vector3 scale,
                         bool lit = false) {
    sl::GameObject* go = Child(scene, name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = mesh;
    auto m = sl::Material::Create(material, lit ? "Standard" : colour.a < 1 ? "Unlit/Transparent" : "Unlit/Color");
    m->SetColor(colour);
    r->SetSharedMaterial(std::move(m));
    r->SetEnabled(false);
    return go;
}

// A circle about `at` in the card's plane, drawn as a line.
sl::GameObject* CircleLine(sl::Scene& scene, const std::string& name, sl::GameObject* card, sl::Vector3 at,
                           float radius, float width, sl::Color colour) {
    sl::GameObject* go = Child(scene, name, card);
    go->transform()->SetLocalPosition(at);
    auto* line = go->AddComponent<sl::LineRenderer>();
    line->loop = true;
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = colour;
    line->SetSharedMaterial(sl::Material::Create(card->name() + " " + name, "Unlit/Color"));
    constexpr int kPoints = 64;
    for (int k = 0; k < kPoints; ++k) {
        const float a = static_cast<float>(k) / kPoints * 6.2831853f;
        line->positions.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
    }
    line->SetEnabled(false); // the card is not seen yet
    return go;
}

// A probe drawn from its parts (ProbeModel.h), hidden until its card is seen.
void ProbeParts(sl::Scene& scene, sl::GameObject* parent, const std::string& probe, const CardBodyValues& v) {
    BuildProbeModel(scene, parent, probe, v.probes, false);
}

// The planet cards a probe's miniature goes on: those it flew by or went to.
std::vector<std::string> ProbePlanets(const SatelliteScriptableObject& record) {
    std::vector<std::string> planets;
    std::stringstream list(record.spacecraftPlanets);
    for (std::string name; std::getline(list, name, ',');) {
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) planets.push_back(name);
    }
    if (record.destination) planets.push_back(*record.destination);
    return planets;
}

// The planet or Sun card of that name, when its content is built.
PlanetMarkerScript* PlanetCard(sl::Scene& scene, const std::string& name) {
    sl::GameObject* card = scene.FindBuilt("Cards/" + name);
    return card ? card->GetComponent<PlanetMarkerScript>() : nullptr;
}

// An orbit about the planet card's pivot holding one miniature; the k-th of the planet's.
sl::GameObject* MiniatureOrbit(sl::Scene& scene, PlanetMarkerScript& planet, const std::string& name,
                               const CardBodyValues& v) {
    sl::Transform* pivot = planet.pivot.get();
    const auto k = static_cast<float>(planet.miniMoon.size() + planet.miniSatellite.size());
    sl::GameObject* orbit = Child(scene, name + " orbit", pivot->gameObject());
    orbit->AddComponent<RotateScriptOverlay>()->speed = v.orbitSpeed;
    sl::GameObject* mini = Child(scene, name, orbit);
    mini->transform()->SetLocalPosition({v.firstOrbit + v.orbitSpacing * k, 0, 0});
    mini->SetActive(false);
    return mini;
}

// A moon card's circle and highlight; its marker joins its planet's list of moon markers when the
// planet card is built (else the planet card takes it in when it is built).
void BuildMoonCard(sl::Scene& scene, sl::GameObject* card, const CardBodyValues& v) {
    auto* moon = card->GetComponent<IndieMoonMarkerScript>();
    sl::GameObject* model = moon ? moon->model.get() : nullptr;
    if (!moon || !model) return;
    const sl::Vector3 at = model->transform()->localPosition();
    moon->moonCircle = CircleLine(scene, "MoonCircle", card, at, v.circleScale / 2, 0.06f, v.circleColor);
    moon->moonCircle->SetActive(false);
    moon->moonHighlight = CircleLine(scene, "MoonHighlight", card, at, v.highlightScale / 2, 0.02f, v.highlightColor);
    moon->moonHighlight->SetActive(false);
    if (PlanetMarkerScript* planet = PlanetCard(scene, moon->targetPlanet); planet && planet->pivot)
        planet->indieMoonMarkers.emplace_back(moon);
}

// The miniature of a moon card on its planet's card: as large against the planet as the moon is,
// within the values' bounds.
void BuildMoonMiniature(sl::Scene& scene, PlanetMarkerScript& planet, const CardEntry& entry, const CardBodyValues& v) {
    auto record = CardRecord<BodyKind::Moon>(entry);
    if (!record || record->parentPlanet != planet.gameObject()->name()) return;
    const std::string& name = entry.name;
    sl::GameObject* mini = MiniatureOrbit(scene, planet, name, v);
    const float size = planet.radius > 0
                           ? std::clamp(record->moonDataRadius / planet.radius, v.smallestMoon, v.largestMoon)
                           : v.smallestMoon;
    MeshPart(scene, "Model", mini, "sphere", name, sl::Color::White(), {}, {size, size, size}, true)
        ->GetComponent<sl::MeshRenderer>()
        ->sharedMaterial()
        ->Texture("_MainTex")
        .texture = "surface:" + name;
    planet.miniMoon.emplace_back(mini);
    if (sl::GameObject* moonCard = scene.FindBuilt("Cards/" + name))
        if (auto* moon = moonCard->GetComponent<IndieMoonMarkerScript>()) planet.indieMoonMarkers.emplace_back(moon);
}

// The miniature of a probe card on a planet or Sun card it flew by or went to.
void BuildProbeMiniature(sl::Scene& scene, PlanetMarkerScript& planet, const CardEntry& entry,
                         const CardBodyValues& v) {
    auto record = CardRecord<BodyKind::Probe>(entry);
    if (!record) return;
    const std::string& name = entry.name;
    for (const std::string& planetName : ProbePlanets(*record)) {
        if (planetName != planet.gameObject()->name() || planet.HasSatellite(name)) continue;
        sl::GameObject* mini = MiniatureOrbit(scene, planet, name, v);
        // The planet card pops the miniature to a scale of 1: its parts are scaled below it.
        sl::GameObject* model = Child(scene, "Model", mini);
        model->transform()->SetLocalScale({v.probeSize, v.probeSize, v.probeSize});
        ProbeParts(scene, model, name, v);
        planet.miniSatellite.emplace_back(mini);
    }
}

// The miniatures of the moon and probe cards on a planet or Sun card, in card order.
void BuildMiniatures(sl::Scene& scene, sl::GameObject* card, const CardBodyValues& v,
                     const std::vector<CardEntry>& cards) {
    auto* planet = card->GetComponent<PlanetMarkerScript>();
    if (!planet || !planet->pivot) return;
    for (const CardEntry& entry : cards) {
        if (entry.kind == BodyKind::Moon) BuildMoonMiniature(scene, *planet, entry, v);
        else if (entry.kind == BodyKind::Probe) BuildProbeMiniature(scene, *planet, entry, v);
    }
}

// Whether a planet or Sun card of that name is printed.
bool IsPlanetCardName(const std::vector<CardEntry>& cards, const std::string& name) {
    return std::any_of(cards.begin(), cards.end(),
                       [&name](const CardEntry& e) { return IsPlanetCard(e.kind) && e.name == name; });
}

void BuildProbeCard(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry, const CardBodyValues& v,
                    const std::vector<CardEntry>& cards) {
    auto* probe = card->GetComponent<SatelliteMarkerScript>();
    sl::GameObject* pivot = probe ? probe->modelPivot.get() : nullptr;
    sl::GameObject* model = probe ? probe->model.get() : nullptr;
    if (!probe || !pivot || !model) return;
    const std::string& name = card->name();

    sl::GameObject* sub = Child(scene, "ModelSubPivot", pivot);
    sub->transform()->SetLocalPosition(model->transform()->localPosition());
    model->transform()->SetParent(sub->transform(), false);
    model->transform()->SetLocalPosition({0, 0, 0});
    if (auto* body = model->GetComponent<sl::MeshRenderer>()) {
        // A probe without a look of its own: the plain parts beside a hidden model.
        body->SetEnabled(false);
        body->mesh = "cube";
        model->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        ProbeParts(scene, sub, name, v);
    } // else the menu builder made the model of the probe's own parts
    probe->modelSubPivot = sub;
    auto* lookat = pivot->AddComponent<PanelLookat>();
    lookat->cam = tracking::TrackingKit::Instance().arCamera;
    probe->pivotLookat = lookat;

    auto record = CardRecord<BodyKind::Probe>(entry);
    if (!record) return;
    for (const auto& instrument : record->instruments) {
        const float s = v.signalScale;
        const sl::Vector3 at{instrument.signalPosition.x * s, instrument.signalPosition.y * s,
                             instrument.signalPosition.z * s};
        sl::GameObject* signal = MeshPart(scene, instrument.instrumentName + " signal", sub, "sphere", name + " signal",
                                          v.signalColor, at, {0.12f, 0.12f, 0.12f});
        signal->SetActive(false);
        probe->instrumentSignals.emplace_back(signal);
    }
    // Its destination's card when that is a card (it carries the probe's miniature); else the
    // nearest card carrying its miniature.
    if (record->destination && IsPlanetCardName(cards, *record->destination))
        probe->targetPlanet = *record->destination;
    BuildProbeTabs(scene, *card);
}

void BuildCometCard(sl::Scene& scene, sl::GameObject* card, const CardBodyValues& v) {
    auto* comet = card->GetComponent<CometMarkerScript>();
    sl::GameObject* model = comet ? comet->model.get() : nullptr;
    if (!comet || !model) return;
    sl::GameObject* tail = Child(scene, "Tail", model->transform()->parent()->gameObject());
    tail->transform()->SetLocalPosition(model->transform()->localPosition());
    tail->transform()->SetLocalEulerAngles({0, 90, 0}); // at rest, along the card
    // The cylinder's axis is its y: lay it along the tail's forward axis, behind the nucleus.
    sl::GameObject* streak = MeshPart(scene, "Streak", tail, "cylinder", card->name() + " tail", v.tailColor,
                                      {0, 0, v.tailLength / 2 + 0.25f}, {v.tailWidth, v.tailLength / 2, v.tailWidth});
    streak->transform()->SetLocalEulerAngles({90, 0, 0});
    comet->tail = tail;
}

// The probe panel's two tabs, labels and instruments (each switches to the other), and the line
// that names the chosen instrument.
void BuildProbeTabs(sl::Scene& scene, sl::GameObject& card) {
    auto* probe = card.GetComponent<SatelliteMarkerScript>();
    auto* panel = card.GetComponentInChildren<SatelliteCanvas>(true);
    if (!probe || !panel) return;
    sl::GameObject* canvas = panel->gameObject();
    const float top = canvas->rectTransform()->sizeDelta().y / 2 + 30;
    panel->infoTabButton = LabelButton(scene, "LabelsTab", canvas, {-75, top}, {140, 40}, "Labels");
    panel->instrumentsTabButton = LabelButton(scene, "InstrumentsTab", canvas, {75, top}, {140, 40}, "Instruments");
    for (sl::Button* tab : {panel->infoTabButton.get(), panel->instrumentsTabButton.get()})
        OnClick(tab, probe, &SatelliteMarkerScript::OnSwitchToInstruments);
    if (sl::GameObject* buttons = panel->instrumentsButtonsPanel.get())
        if (!panel->instrumentName)
            panel->instrumentName = Label(scene, "InstrumentName", buttons, {0, 175}, {200, 36}, "", 20);
}

// The line of a record's statistics that starts with `prefix`, or empty.
std::string StatisticsLine(const std::string& statistics, std::string_view prefix) {
    std::stringstream lines(statistics);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(prefix)) return line;
    return {};
}

// The Sun panel's three views, how the Sun travels, turns and how far it is, with their tabs
// below the panel; and the pop-in of its orbit-mode instruction.
void BuildSunCard(sl::Scene& scene, sl::GameObject* card, const CardEntry& entry) {
    auto* sun = card->GetComponent<PlanetMarkerScript>();
    if (!sun) return;
    if (sl::GameObject* instruction = sun->sunInstructions.get())
        instruction->AddComponent<SunInstructions>()->instructionImage = instruction->GetComponent<sl::Image>();
    sl::Transform* root = sun->canvasParent.get();
    auto record = CardRecord<BodyKind::Sun>(entry);
    if (!root || !record) return;
    char revolution[160];
    std::snprintf(revolution, sizeof revolution,
                  "Revolution: once around the centre of the Milky Way every %.0f million years",
                  static_cast<double>(record->orbitalPeriod) / 365.25 / 1e6);
    sl::GameObject* views = WorldPanel(scene, "SunViews", root->gameObject(), {420, 150});
    views->transform()->SetLocalPosition({0, -210, 0});
    Picture(views, {0.04f, 0.06f, 0.12f, 0.82f}, true);
    auto* manager = views->AddComponent<SunOrbitManager>();
    const std::string texts[] = {revolution, StatisticsLine(record->statistics, "Rotation:"),
                                 StatisticsLine(record->statistics, "Distance from Earth:")};
    const char* tabs[] = {"Revolution", "Rotation", "Distance"};
    void (SunOrbitManager::*show[])() = {&SunOrbitManager::ShowRevObjects, &SunOrbitManager::ShowRotObjects,
                                         &SunOrbitManager::ShowDistOBjects};
    std::vector<sl::Ref<sl::GameObject>>* groups[] = {&manager->revolutionObjects, &manager->rotationObjects,
                                                      &manager->distanceObjects};
    for (int i = 0; i < 3; ++i) {
        const float x = -135 + 135 * static_cast<float>(i);
        OnClick(LabelButton(scene, std::string(tabs[i]) + "Button", views, {x, 45}, {126, 40}, tabs[i]), manager,
                show[i]);
        sl::Text* text = Label(scene, tabs[i], views, {0, -25}, {400, 84}, texts[i], 18, sl::TextAnchor::MiddleCenter);
        groups[i]->emplace_back(text->gameObject());
    }
}

template <class Marker> void AddTurningOverlay(sl::GameObject* card) {
    auto* marker = card->GetComponent<Marker>();
    if (!marker || !marker->model) return;
    marker->rotateScriptOverlay = marker->model->template AddComponent<RotateScriptOverlay>();
    if constexpr (requires { marker->modelPivotLookAt; }) {
        auto* lookat = marker->model->transform()->parent()->gameObject()->template AddComponent<PanelLookat>();
        lookat->cam = tracking::TrackingKit::Instance().arCamera;
        marker->modelPivotLookAt = lookat;
    }
}

} // namespace

std::shared_ptr<const CardBodyValues> LoadCardBodyValues() {
    return std::make_shared<const CardBodyValues>(LoadCardBodyValuesNow());
}

void BuildCardExtras(sl::Scene& scene, sl::GameObject& card, const CardEntry& entry, const CardBodyValues& values,
                     const std::vector<CardEntry>& cards) {
    switch (entry.kind) {
    case BodyKind::Sun:
        BuildSunCard(scene, &card, entry);
        BuildMiniatures(scene, &card, values, cards);
        break;
    case BodyKind::Planet: BuildMiniatures(scene, &card, values, cards); break;
    case BodyKind::Moon: BuildMoonCard(scene, &card, values); break;
    case BodyKind::Probe: BuildProbeCard(scene, &card, entry, values, cards); break;
    case BodyKind::Comet: BuildCometCard(scene, &card, values); break;
    case BodyKind::Exoplanet: AddTurningOverlay<ExoplanetMarkerScript>(&card); break;
    case BodyKind::Galaxy: AddTurningOverlay<GalaxyMarkerScript>(&card); break;
    default: break;
    }
}

} // namespace starlume
