// "Scene_Stars", the stars explorer: the Sun and the stars of the star list, each drawn in the
// colour of its surface temperature and at a size that grows with its radius (logarithmically,
// so that the red dwarf and the supergiants share the view), with the texts of the list and the
// figures of its record; the paging dial, a dense field of stars that fades in as the scene opens,
// and the two groups of the star manager: the sample stars and the chart of the star types.
// Values come from assets/scenes/scene-stars.json.
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/records/FactRecords.h"
#include "catalogue/records/ListRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "explorer/stars/Controller_Stars.h"
#include "explorer/stars/StarDense.h"
#include "explorer/stars/StarLook.h"
#include "scenes/BodyGallery.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SharedContent.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"
#include "scenes/kit/Style.h"

namespace starlume {
namespace {

using namespace kit;

struct StarType {
    std::string name, text;
    float temperature = 5800;
};

struct StarsValues {
    float sunRadius = 3, sunTemperature = 5772, viewDistance = 3.2f;
    float fieldCount = 400, fieldRadius = 400;
    std::vector<StarType> types;
};

StarsValues LoadValues() {
    return LoadSceneValues<StarsValues>("scenes/scene-stars.json", [](FieldReader& in, StarsValues& v) {
        in.Number("sunRadius", v.sunRadius);
        in.Number("sunTemperature", v.sunTemperature);
        in.Number("viewDistance", v.viewDistance);
        in.Object("denseField", [&](FieldReader& f) {
            f.Number("count", v.fieldCount);
            f.Number("radius", v.fieldRadius);
        });
        in.ObjectList("types", v.types, [](FieldReader& t, StarType& type) {
            t.Text("name", type.name);
            t.Number("temperature", type.temperature);
            t.Text("text", type.text);
        });
    });
}

std::string Facts(float kelvin, float solarRadii) {
    char line[96];
    std::snprintf(line, sizeof line, "%.0f K, %g solar %s", static_cast<double>(kelvin),
                  static_cast<double>(solarRadii), solarRadii == 1 ? "radius" : "radii");
    return line;
}

GalleryBody StarBody(const StarData& text, const StarsValues& v) {
    GalleryBody body{text.name, text.classification, text.description, "", {}};
    float kelvin = v.sunTemperature, radius = 1;
    for (const auto& record : SharedContent().Stars())
        if (record && record->objectName == text.name) {
            kelvin = star_look::FirstNumber(record->starTemperature).value_or(kelvin);
            radius = record->starDataRadius > 0 ? record->starDataRadius : radius;
        }
    body.facts = Facts(kelvin, radius);
    body.shape.map = "surface:Sun";
    body.shape.emissive = true;
    // The Sun's map shows granulation; lightened toward white so that the colour reads true.
    body.shape.tint = sl::Color::Lerp(star_look::ColourOfTemperature(kelvin), sl::Color::White(), 0.15f);
    body.shape.radius = star_look::DisplayRadius(radius, v.sunRadius);
    return body;
}

// The chart of the star types: a dot per spectral class in its colour, with its range.
sl::GameObject* BuildTypesChart(sl::Scene& scene, sl::GameObject* canvas, const StarsValues& v) {
    const Style& style = TheStyle();
    sl::GameObject* chart = Rect(scene, "Star Types", canvas, {0, 0}, {430, 360});
    Pin(chart, Edge::TopRight, {-160, -92});
    RoundedPicture(chart, style.palette.surface, style.panelRadius, true, true);
    Label(scene, "Title", chart, {0, 150}, {400, 34}, "Star types by temperature", style.type.label);
    const ListLayout rows{{0, 108}, {0, -42}};
    for (std::size_t i = 0; i < v.types.size(); ++i) {
        sl::GameObject* row = Rect(scene, v.types[i].name, chart, rows.At(static_cast<int>(i)), {400, 38});
        sl::GameObject* dot = Rect(scene, "Colour", row, {-175, 0}, {30, 30});
        Picture(dot, star_look::ColourOfTemperature(v.types[i].temperature), false)->sprite = "builtin:circle";
        Label(scene, "Text", row, {25, 0}, {340, 38}, v.types[i].text, style.type.caption, sl::TextAnchor::MiddleLeft);
    }
    chart->SetActive(false);
    return chart;
}

void BuildDenseField(sl::Scene& scene, const StarsValues& v) {
    sl::GameObject* field = Child(scene, "Star Field", nullptr);
    auto* burst = field->AddComponent<sl::ParticleSystem>();
    burst->startSize = 1.5f;
    burst->emissionRate = v.fieldCount / StarDense::kEmitSeconds;
    Child(scene, "Sparks", field)->AddComponent<sl::ParticleSystem>()->startSize = 0.8f;
    field->AddComponent<StarDense>(); // the opening burst, gone after it has shone
    // The field's stars, which stay: small glowing points scattered on a shell around the view.
    sl::GameObject* sparks = Child(scene, "Field Stars", nullptr);
    sl::Random random(7);
    auto material = sl::Material::Create("field star", "Unlit/Color");
    for (int i = 0; i < static_cast<int>(v.fieldCount); ++i) {
        sl::Vector3 p{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
        if (p.SqrMagnitude() < 1e-4f) continue;
        sl::GameObject* dot = Child(scene, "Field Star", sparks);
        dot->transform()->SetLocalPosition(p.Normalized() * v.fieldRadius);
        const float s = random.Range(0.6f, 1.6f);
        dot->transform()->SetLocalScale({s, s, s});
        auto* r = dot->AddComponent<sl::MeshRenderer>();
        r->mesh = "sphere";
        r->SetSharedMaterial(material);
    }
}

} // namespace

void BuildStarsScene(sl::Scene& scene) {
    const StarsValues values = LoadValues();
    std::vector<GalleryBody> bodies;
    if (const auto list = SharedContent().StarList())
        for (const StarData& star : list->stars) bodies.push_back(StarBody(star, values));
    GalleryOptions options;
    // One distance for all, so that a supergiant fills the view and a red dwarf is a spark.
    options.fixedDistance = values.sunRadius * values.viewDistance * 2.5f;
    options.dialTitle = "STAR";
    Gallery g = BuildGallery(scene, bodies, options);
    g.controller->data_stars = SharedContent().StarList();
    BuildDenseField(scene, values);

    auto* manager = Child(scene, "SceneStarManager", nullptr)->AddComponent<SceneStarManager>();
    manager->starSampleGroup = sl::Ref<sl::GameObject>(g.bodies);
    manager->starTypesGroup = sl::Ref<sl::GameObject>(BuildTypesChart(scene, g.screen.canvas, values));
    const sl::Color face = TheStyle().palette.surfaceRaised;
    sl::Button* types = PushButton(scene, "Star Types Button", g.screen.canvas, {0, 0}, {150, 40}, "Star types", face);
    Pin(types->gameObject(), Edge::TopLeft, {24, -96});
    sl::Button* samples = PushButton(scene, "Samples Button", g.screen.canvas, {0, 0}, {150, 40}, "Stars", face);
    Pin(samples->gameObject(), Edge::TopLeft, {184, -96});
    OnClick(types, manager, &SceneStarManager::OnClickStarType);
    OnClick(samples, manager, &SceneStarManager::OnClickStarSamples);
}

} // namespace starlume
