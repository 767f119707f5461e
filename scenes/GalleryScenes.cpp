// The explorer scenes of the other kinds of bodies, each a gallery of the stars explorer's
// pattern (BodyGallery.h) over the catalogue's records:
//   - "Scene_PlanetTypes": the eight planets by type (rocky, gas giant, ice giant), each turned by
//     the finger (ElementDragRotate), zoomed along the camera's axis;
//   - "Scene_MoonTypes": the moon records as regular or captured (irregular) moons of their planets;
//   - "Scene_SatelliteTypes": the probes by what they do (flyby, orbiter, solar probe, telescope);
//   - "Scene_StarTypes": the kinds of star from red dwarf to neutron star, by temperature and size;
//   - "Scene_StarConcepts": light-year, magnitude, spectral class and the Hertzsprung-Russell
//     diagram, each with a chart drawn from the star records;
//   - "Scene_Asteroids": the asteroid list, each its shape model where stellarium-data has one,
//     else a sphere stretched by its measured dimensions;
//   - "Scene_Comets": the comet records, a dark nucleus (its shape model where there is one) with
//     its coma and tail; the models and narration of the comets pack where it is installed;
//   - "Scene_Exoplanets": the exoplanet records by type;
//   - "Scene_Galaxies": the galaxy records with their pictures, or the galaxies pack's;
//   - "Scene_Others": the body records that no other scene shows (the Sun, the Moon, Halley's Comet);
//   - "Scene_Expansion2": the nebulae of the gallery values with their pictures, or the nebulae
//     pack's.
// Types, looks, shape models and the texts the records lack come from
// assets/scenes/scene-galleries.json.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/records/FactRecords.h"
#include "catalogue/records/HeavenlyBody.h"
#include "catalogue/records/ListRecords.h"
#include "content/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMetrics.h"
#include "explorer/LabelSpacing.h"
#include "explorer/bodies/BodyFraming.h"
#include "explorer/elements/ElementDragRotate.h"
#include "explorer/moons/Controller_Moons.h"
#include "explorer/stars/Controller_Stars.h"
#include "explorer/stars/StarLook.h"
#include "explorer/utility/Switchers.h"
#include "scenes/BodyGallery.h"
#include "scenes/GalleryPack.h"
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
namespace names = scene_names;

struct Typed {
    std::string name, type, description, picture, match, facts;
    float radius = 3, temperature = 5800, stretch = 1, tintStrength = 0;
    sl::Color tint{1, 1, 1, 1};
};

// A body's shape model of stellarium-data and the picture it wears (its own when none is named).
struct ShapeLook {
    std::string name, model;
    std::optional<std::string> surface;
    Vector3 turn; // degrees, so that the side that shows its shape faces the viewer
};

struct GalleryValues {
    std::vector<Typed> planetTypes, satelliteTypes, starTypes, starConcepts, spectralClasses, exoplanets, galaxies,
        nebulae;
    std::vector<ShapeLook> shapeModels;
    std::vector<std::string> cometOrder; // the comets named here first, in this order
};

void ReadTyped(FieldReader& in, Typed& t) {
    std::optional<std::string> text;
    in.OptionalText("name", text);
    t.name = text.value_or("");
    in.OptionalText("type", text = std::nullopt);
    t.type = text.value_or("");
    in.OptionalText("description", text = std::nullopt);
    t.description = text.value_or("");
    in.OptionalText("picture", text = std::nullopt);
    t.picture = text.value_or("");
    in.OptionalText("match", text = std::nullopt);
    t.match = text.value_or("");
    in.OptionalText("facts", text = std::nullopt);
    t.facts = text.value_or("");
    in.OptionalText("map", text = std::nullopt);
    if (text) t.picture = *text;
    in.Number("radius", t.radius, Presence::Optional);
    in.Number("temperature", t.temperature, Presence::Optional);
    in.Number("stretch", t.stretch, Presence::Optional);
    if (in.Number("tintStrength", t.tintStrength, Presence::Optional)) ReadColor(in, "tint", t.tint);
}

GalleryValues LoadValues() {
    return LoadSceneValues<GalleryValues>("scenes/scene-galleries.json", [](FieldReader& in, GalleryValues& v) {
        in.ObjectList("planetTypes", v.planetTypes, ReadTyped);
        in.ObjectList("satelliteTypes", v.satelliteTypes, ReadTyped);
        in.ObjectList("starTypes", v.starTypes, ReadTyped);
        in.ObjectList("starConcepts", v.starConcepts, ReadTyped);
        in.ObjectList("spectralClasses", v.spectralClasses, ReadTyped);
        in.ObjectList("exoplanets", v.exoplanets, ReadTyped);
        in.ObjectList("galaxies", v.galaxies, ReadTyped);
        in.ObjectList("nebulae", v.nebulae, ReadTyped);
        in.TextList("cometOrder", v.cometOrder);
        in.ObjectList("shapeModels", v.shapeModels, [](FieldReader& shape, ShapeLook& look) {
            shape.Text("name", look.name);
            shape.Text("model", look.model);
            shape.OptionalText("surface", look.surface);
            shape.Vector("turn", look.turn, Presence::Optional);
        });
    });
}

const Typed* Named(const std::vector<Typed>& list, std::string_view name) {
    for (const Typed& t : list)
        if (t.name == name) return &t;
    return nullptr;
}

// The shape model a body wears where stellarium-data is installed.
void GiveShape(const GalleryValues& v, GalleryBody& body) {
    for (const ShapeLook& look : v.shapeModels)
        if (look.name == body.name) {
            body.shape.model = look.model;
            body.shape.modelMap = look.surface.value_or("");
            body.shape.modelTurn = {look.turn.x, look.turn.y, look.turn.z};
        }
}

GalleryBody Sphere(std::string name, std::string type, std::string description, std::string map, float radius) {
    GalleryBody body{std::move(name), std::move(type), std::move(description), "", {}};
    body.shape.map = std::move(map);
    body.shape.radius = radius;
    return body;
}

// The stretch of a lumpy body from its record's "a × b × c" dimensions: the longest over the
// middle one (1 when the record gives one size only).
float StretchOf(const std::string& dimension) {
    std::vector<float> sizes;
    std::string_view rest = dimension;
    while (auto n = star_look::FirstNumber(rest)) {
        sizes.push_back(*n);
        const auto cross = rest.find("\xC3\x97"); // ×
        if (cross == std::string_view::npos) break;
        rest.remove_prefix(cross + 2);
    }
    if (sizes.size() < 2 || sizes[1] <= 0) return 1;
    return std::clamp(sizes[0] / sizes[1], 1.f, 2.f);
}

// --- the scenes' bodies -------------------------------------------------------------------------

std::vector<GalleryBody> PlanetTypes(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const Typed& t : v.planetTypes) {
        std::string description;
        for (const auto& record : SharedContent().PlanetFacts())
            if (record && record->objectName == t.name) description = record->description;
        GalleryBody body = Sphere(t.name, t.type, description, "surface:" + t.name, t.radius);
        if (t.name == "Saturn") {
            body.shape.rings = "surface:saturn_rings_radial";
            body.shape.ringOuter = t.radius * 2 * 2.3f;
        }
        out.push_back(body);
    }
    return out;
}

std::vector<GalleryBody> MoonTypes() {
    std::vector<GalleryBody> out;
    for (const auto& moon : SharedContent().Moons()) {
        if (!moon) continue;
        const std::string kind = Controller_Moons::MoonType(moon->objectName);
        out.push_back(Sphere(moon->objectName, kind + " moon of " + moon->parentPlanet, moon->description,
                             "surface:" + moon->objectName, 3));
        out.back().facts = "Radius " + moon->equatorialRadius + " km";
    }
    return out;
}

std::vector<GalleryBody> SatelliteTypes(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const auto& probe : SharedContent().Probes()) {
        if (!probe) continue;
        const Typed* t = Named(v.satelliteTypes, probe->objectName);
        GalleryBody body{probe->objectName,
                         t ? t->type : "Space probe",
                         probe->description,
                         "Visited: " + probe->spacecraftPlanets,
                         {}};
        body.shape.radius = 2;
        body.shape.map.clear();
        body.shape.tint = sl::Color::Clear(); // the model is its parts
        out.push_back(body);
    }
    return out;
}

std::vector<GalleryBody> StarTypes(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const Typed& t : v.starTypes) {
        GalleryBody body{t.name, t.type, t.description, "", {}};
        char facts[96];
        std::snprintf(facts, sizeof facts, "About %.0f K, %g solar radii", static_cast<double>(t.temperature),
                      static_cast<double>(t.radius));
        body.facts = facts;
        body.shape.map = "surface:Sun";
        body.shape.emissive = true;
        body.shape.tint = star_look::ColourOfTemperature(t.temperature);
        body.shape.radius = star_look::DisplayRadius(t.radius, 3);
        out.push_back(body);
    }
    return out;
}

std::vector<GalleryBody> Asteroids(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    const auto list = SharedContent().AsteroidList();
    if (!list) return out;
    for (const AsteroidData& a : list->asteroids) {
        GalleryBody body = Sphere(a.name, a.classification, a.description, "surface:" + a.name, 3);
        for (const auto& record : SharedContent().Asteroids())
            if (record && record->objectName == a.name) {
                body.shape.stretch = StretchOf(record->dimension);
                body.facts = "Size: " + record->dimension;
            }
        GiveShape(v, body);
        out.push_back(body);
    }
    return out;
}

// The comets' nuclei and the galaxies' pictures are as large as their packs make their models
// (2.4 and 2.6 units across), so that a pack's model stands where the gallery's own stood.
constexpr float kCometRadius = 1.2f;
constexpr float kGalaxyRadius = 1.3f;

std::vector<GalleryBody> Comets(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const auto& comet : SharedContent().Comets()) {
        if (!comet) continue;
        GalleryBody body =
            Sphere(comet->objectName, comet->type, comet->description, "surface:" + comet->objectName, kCometRadius);
        body.shape.tint = sl::Color(0.45f, 0.42f, 0.4f, 1); // a dark, dusty nucleus
        body.shape.stretch = 1.3f;
        body.shape.tail = 9;
        // "about 11 km (15 × 8 km)": the mean size alone, so that the line fits the panel.
        const std::string& nucleus = comet->nucleusMeanDiameter;
        body.facts = "Nucleus " + nucleus.substr(0, nucleus.find(" (")) + ", period " + comet->orbitalPeriod;
        GiveShape(v, body);
        out.push_back(body);
    }
    auto rank = [&](const GalleryBody& b) {
        return std::find(v.cometOrder.begin(), v.cometOrder.end(), b.name) - v.cometOrder.begin();
    };
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return out;
}

std::vector<GalleryBody> Exoplanets(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const auto& planet : SharedContent().Exoplanets()) {
        if (!planet) continue;
        GalleryBody body{planet->objectName,
                         planet->type,
                         planet->description,
                         "Star: " + planet->parentStar + ", " + planet->distanceFormEarth,
                         {}};
        for (const Typed& look : v.exoplanets)
            if (planet->type.find(look.match) != std::string::npos) {
                body.shape.map = look.picture;
                body.shape.tint = sl::Color::Lerp(sl::Color::White(), look.tint, look.tintStrength);
                body.shape.radius = look.radius;
                break;
            }
        out.push_back(body);
    }
    return out;
}

// A body shown by its photograph, as the galaxies and the nebulae are: a flat picture facing the
// viewer, stretched to the picture's own proportions.
GalleryBody PictureBody(GalleryBody body, const std::string& picture, float stretch) {
    body.shape.flat = true;
    body.shape.map = picture;
    body.shape.stretch = stretch;
    body.shape.radius = kGalaxyRadius;
    return body;
}

std::vector<GalleryBody> Galaxies(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const auto& galaxy : SharedContent().Galaxies()) {
        if (!galaxy) continue;
        const Typed* look = Named(v.galaxies, galaxy->objectName);
        out.push_back(PictureBody({galaxy->objectName, galaxy->type, galaxy->description, galaxy->distance, {}},
                                  look ? look->picture : "", look ? look->stretch : 1));
    }
    return out;
}

// The nebulae pack's scene: each nebula's photograph with its kind, distance and description from
// the gallery values.
std::vector<GalleryBody> Nebulae(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const Typed& nebula : v.nebulae)
        out.push_back(PictureBody({nebula.name, nebula.type, nebula.description, nebula.facts, {}}, nebula.picture,
                                  nebula.stretch));
    return out;
}

std::vector<GalleryBody> Others() {
    std::vector<GalleryBody> out;
    for (const auto& body : SharedContent().HeavenlyBodies()) {
        if (!body || body->type == HeavenlyObjectType::PLANET) continue;
        const std::string title = body->textTitle.empty() ? body->objectName : body->textTitle;
        GalleryBody g = Sphere(body->objectName, title, body->description, "surface:" + body->objectName, 3);
        g.shape.emissive = body->type == HeavenlyObjectType::STAR;
        if (body->type == HeavenlyObjectType::COMET) {
            g.shape.radius = 1.2f;
            g.shape.tint = sl::Color(0.45f, 0.42f, 0.4f, 1);
            g.shape.tail = 9;
        }
        std::string facts = body->statistics.substr(0, body->statistics.find('\n'));
        g.facts = facts;
        out.push_back(g);
    }
    return out;
}

std::vector<GalleryBody> Concepts(const GalleryValues& v) {
    std::vector<GalleryBody> out;
    for (const Typed& t : v.starConcepts) {
        GalleryBody body{t.name, t.type, t.description, "", {}};
        body.shape.map = "surface:Sun";
        body.shape.emissive = true;
        body.shape.tint = sl::Color(1, 0.93f, 0.75f, 1);
        body.shape.radius = 1.5f;
        out.push_back(body);
    }
    return out;
}

// --- the concepts' charts ---------------------------------------------------------------------

struct StarPoint {
    std::string name;
    float kelvin = 5772, luminosity = 1, distance = 0, magnitude = 0;
};

std::vector<StarPoint> StarPoints() {
    std::vector<StarPoint> points{{"Sun", 5772, 1, 0, -26.7f}};
    for (const auto& s : SharedContent().Stars()) {
        if (!s) continue;
        StarPoint p{s->objectName};
        p.kelvin = star_look::FirstNumber(s->starTemperature).value_or(5772);
        p.luminosity = star_look::FirstNumber(s->starLuminosity).value_or(1);
        p.distance = star_look::FirstNumber(s->starDistance).value_or(0);
        p.magnitude = star_look::FirstNumber(s->apparentMagnitude).value_or(0);
        points.push_back(p);
    }
    return points;
}

struct ChartDot {
    sl::Vector2 at;
    sl::Color colour;
    std::string label;
};

// The dots of a chart with their names, each name beside its dot and clear of the other names
// and dots (close stars such as Vega and Sirius would otherwise print over each other); a name
// that had to stand off gets a thin line to its dot.
void Dots(sl::Scene& scene, sl::GameObject* chart, const std::vector<ChartDot>& dots, sl::Rect area,
          std::span<const sl::Rect> axes = {}) {
    constexpr float kDotRadius = 8;
    const int fontSize = TheStyle().type.caption - 2;
    std::vector<DotLabel> labels;
    for (const ChartDot& d : dots) {
        const sl::Vector2 size = sl::CurrentTextMetrics().Measure({.text = d.label, .fontSize = fontSize});
        labels.push_back({d.at, {size.x / 2 + 10, size.y / 2 + 1}, {}, false}); // room for hinting
    }
    PlaceLabelsBeside(labels, kDotRadius, area, axes);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const DotLabel& l = labels[i];
        if (l.leader) {
            const sl::Vector2 span = l.centre - l.dot;
            sl::GameObject* line = Rect(scene, "Leader", chart, l.dot + span * 0.5f, {span.Magnitude(), 1.5f});
            line->transform()->SetLocalEulerAngles({0, 0, std::atan2(span.y, span.x) * sl::mathf::Rad2Deg});
            Picture(line, sl::Color(1, 1, 1, 0.3f), false);
        }
        sl::GameObject* dot = Rect(scene, dots[i].label, chart, l.dot, {2 * kDotRadius, 2 * kDotRadius});
        Picture(dot, dots[i].colour, false)->sprite = "builtin:circle";
        Label(scene, "Name", dot, l.centre - l.dot, l.half * 2, dots[i].label, fontSize)->color =
            TheStyle().palette.inkMuted;
    }
}

void Axis(sl::Scene& scene, sl::GameObject* chart, sl::Vector2 at, sl::Vector2 size, const std::string& caption,
          sl::Vector2 captionAt) {
    Picture(Rect(scene, "Axis", chart, at, size), sl::Color(1, 1, 1, 0.35f), false);
    Label(scene, "Axis Title", chart, captionAt, {400, 22}, caption, TheStyle().type.caption)->color =
        TheStyle().palette.inkMuted;
}

float Log(float v) { return std::log10(std::max(v, 1e-6f)); }

// The numbers of a line chart's scale, each under its own place on the axis with a short mark.
void Ticks(sl::Scene& scene, sl::GameObject* chart, float axisY,
           const std::vector<std::pair<float, std::string>>& ticks) {
    for (const auto& [x, text] : ticks) {
        Picture(Rect(scene, "Tick", chart, {x, axisY}, {2, 10}), sl::Color(1, 1, 1, 0.35f), false);
        Label(scene, "Tick " + text, chart, {x, axisY - 44}, {90, 20}, text, TheStyle().type.caption - 2)->color =
            TheStyle().palette.inkMuted;
    }
}

sl::GameObject* ChartPanel(sl::Scene& scene, sl::GameObject* parent, const std::string& name) {
    sl::GameObject* chart = Rect(scene, name + " Chart", parent, {0, 0}, {440, 340});
    Pin(chart, Edge::TopRight, {-160, -92});
    RoundedPicture(chart, TheStyle().palette.surface, TheStyle().panelRadius, false, true);
    Label(scene, "Title", chart, {0, 145}, {420, 30}, name, TheStyle().type.label);
    return chart;
}

// Where a line chart's names may go: inside the panel, below its title and above its scale.
constexpr float kLineY = -50;
constexpr sl::Rect kPlotArea{-212, -82, 424, 206};
constexpr std::array<sl::Rect, 1> kLineAxis{sl::Rect{-190, kLineY - 1, 380, 2}}; // no name sits on the line
// The x of a value on a line chart's axis, 0 to 1 from its left end.
float OnLine(float share) { return -190 + share * 380; }

void BuildConceptCharts(sl::Scene& scene, Gallery& g, const GalleryValues& v) {
    const std::vector<StarPoint> stars = StarPoints();
    auto* switcher = Child(scene, "Concept Charts", nullptr)->AddComponent<GameObjectSwitcher>();
    auto colourOf = [](const StarPoint& p) { return star_look::ColourOfTemperature(p.kelvin); };

    // Light-years, on a logarithmic line from 1 to 1,000.
    sl::GameObject* distance = ChartPanel(scene, g.screen.canvas, "Distance in light-years");
    Axis(scene, distance, {0, kLineY}, {380, 2}, "light-years, each step ten times farther", {0, -130});
    Ticks(scene, distance, kLineY,
          {{OnLine(0), "1"}, {OnLine(1.f / 3), "10"}, {OnLine(2.f / 3), "100"}, {OnLine(1), "1,000"}});
    std::vector<ChartDot> dots;
    for (const StarPoint& p : stars)
        if (p.distance > 0) dots.push_back({{OnLine(Log(p.distance) / 3), kLineY}, colourOf(p), p.name});
    Dots(scene, distance, dots, kPlotArea, kLineAxis);
    // Magnitude: brighter to the left, from -2 to +12.
    sl::GameObject* magnitude = ChartPanel(scene, g.screen.canvas, "Apparent magnitude");
    Axis(scene, magnitude, {0, kLineY}, {380, 2}, "brighter  <  magnitude  >  fainter", {0, -130});
    Ticks(scene, magnitude, kLineY,
          {{OnLine(0), "-2"}, {OnLine(2.f / 14), "0"}, {OnLine(8.f / 14), "+6"}, {OnLine(1), "+12"}});
    dots.clear();
    for (const StarPoint& p : stars)
        if (p.name != "Sun") dots.push_back({{OnLine((p.magnitude + 2) / 14), kLineY}, colourOf(p), p.name});
    Dots(scene, magnitude, dots, kPlotArea, kLineAxis);
    // Spectral classes in their colours.
    sl::GameObject* classes = ChartPanel(scene, g.screen.canvas, "Spectral classes, hottest first");
    const ListLayout boxes{{-180, 0}, {60, 0}};
    for (std::size_t i = 0; i < v.spectralClasses.size(); ++i) {
        sl::GameObject* box = Rect(scene, v.spectralClasses[i].name, classes, boxes.At(static_cast<int>(i)), {52, 90});
        Picture(box, star_look::ColourOfTemperature(v.spectralClasses[i].temperature), false);
        Words(box, v.spectralClasses[i].name, TheStyle().type.heading)->color = sl::Color(0.05f, 0.05f, 0.1f, 1);
    }
    // The Hertzsprung-Russell diagram: temperature from 40,000 K (left) to 2,500 K, luminosity
    // from 1/10,000 to 1,000,000 times the Sun's.
    sl::GameObject* hr = ChartPanel(scene, g.screen.canvas, "Hertzsprung-Russell diagram");
    Axis(scene, hr, {0, -120}, {380, 2}, "hotter  <  temperature  >  cooler", {0, -140});
    Axis(scene, hr, {-190, 0}, {2, 240}, "", {0, 0});
    Label(scene, "Luminosity", hr, {-150, 110}, {120, 20}, "brighter", TheStyle().type.caption - 2)->color =
        TheStyle().palette.inkMuted;
    dots.clear();
    for (const StarPoint& p : stars) {
        const float x = -190 + (Log(40000) - Log(p.kelvin)) / (Log(40000) - Log(2500)) * 380;
        const float y = -120 + (Log(p.luminosity) + 4) / 10 * 240;
        dots.push_back({{x, y}, colourOf(p), p.name});
    }
    Dots(scene, hr, dots, {-186, -116, 400, 244});
    for (sl::GameObject* chart : {distance, magnitude, classes, hr}) {
        switcher->gameObjectsArray.emplace_back(chart);
        g.screen.framing->panels.emplace_back(chart->rectTransform());
    }
    Bind(g.controller->onFocus, switcher, &GameObjectSwitcher::SwitchGameObjects);
}

void AddProbeModels(sl::Scene& scene, Gallery& g) {
    const ProbeLooks looks = LoadProbeLooks();
    for (const auto& star : g.controller->stars) {
        sl::GameObject* model = Child(scene, "Model", star->gameObject());
        model->transform()->SetLocalScale({3, 3, 3});
        model->transform()->SetLocalEulerAngles({-15, 25, 0});
        const std::string& name = star->gameObject()->name();
        BuildProbeModel(scene, model, name, looks, true);
    }
}

void AddSpinners(Gallery& g) {
    for (const auto& star : g.controller->stars) {
        sl::Transform* mesh = star->transform()->GetChild(0);
        auto* spin = mesh->gameObject()->AddComponent<ElementDragRotate>();
        spin->currentModel = sl::Ref<sl::Transform>(mesh);
    }
}

} // namespace

void BuildPlanetTypesScene(sl::Scene& scene) {
    const GalleryValues values = LoadValues();
    GalleryOptions options;
    options.zoomAlongAxis = true;
    options.dialTitle = "PLANET";
    Gallery g = BuildGallery(scene, PlanetTypes(values), options);
    AddSpinners(g);
}

void BuildGalleryScene(sl::Scene& scene) {
    const GalleryValues v = LoadValues();
    const std::string& name = scene.name();
    GalleryOptions options;
    std::vector<GalleryBody> bodies;
    if (name == names::kMoonTypes) bodies = MoonTypes(), options.dialTitle = "MOON";
    else if (name == names::kSatelliteTypes) bodies = SatelliteTypes(v), options.dialTitle = "PROBE";
    else if (name == names::kStarTypes) bodies = StarTypes(v), options.dialTitle = "STAR", options.fixedDistance = 24;
    else if (name == names::kStarConcepts) bodies = Concepts(v), options.dialTitle = "IDEA";
    else if (name == names::kAsteroids) bodies = Asteroids(v), options.dialTitle = "ASTEROID";
    else if (name == names::kComets) bodies = Comets(v), options.dialTitle = "COMET", options.viewDistance = 8;
    else if (name == names::kExoplanets) bodies = Exoplanets(v), options.dialTitle = "PLANET";
    else if (name == names::kGalaxies) bodies = Galaxies(v), options.dialTitle = "GALAXY", options.viewDistance = 2.2f;
    else if (name == names::kExpansion2) bodies = Nebulae(v), options.dialTitle = "NEBULA", options.viewDistance = 2.2f;
    else bodies = Others(), options.dialTitle = "BODY";
    Gallery g = BuildGallery(scene, bodies, options);
    if (name == names::kSatelliteTypes) AddProbeModels(scene, g);
    if (name == names::kStarConcepts) BuildConceptCharts(scene, g, v);
    if (name == names::kComets || name == names::kGalaxies || name == names::kExpansion2) TakeBodiesFromPack(scene, g);
}

} // namespace starlume
