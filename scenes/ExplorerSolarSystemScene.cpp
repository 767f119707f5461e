// "Scene_Solarsystem", the solar-system explorer: the Sun, the eight planets and the Moon with
// their surface maps, rings, atmospheres, X-ray and interior models, the planets' orbit lines,
// the asteroid belt and the Milky Way around them, the two camera rigs with their view targets,
// the orbit calculator with its calendar, and the controller that runs it all (held back a tenth
// of a second by IntroDelay). The screen's panels, dials and narration bar are built by
// ExplorerSolarSystemPanels.cpp.
//
// Content values come from assets/scenes/scene-solarsystem.json: the bodies (size, map, rings,
// atmosphere, interior layers) are read as the scene's values; positions, speeds, colours, label
// anchors, ranges and placements are written into the built objects' fields from its "fields"
// section, each write checked.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ar/narration/ClipLoader.h"
#include "audio/EffectTones.h"
#include "catalogue/orbit/OrbitCalculator.h"
#include "catalogue/orbit/OrbitCalculatorFragment.h"
#include "catalogue/orbit/OrbitTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "explorer/CamController.h"
#include "explorer/HeavenlyObject.h"
#include "explorer/IntroDelay.h"
#include "explorer/Structure.h"
#include "scenes/ExplorerSolarSystem.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneFields.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace explorer_scene {
namespace {

using namespace kit;

constexpr const char* kValuesFile = "scenes/scene-solarsystem.json";

void ReadLayer(FieldReader& in, LayerLook& layer) {
    in.Text("part", layer.part);
    in.Number("radius", layer.radius);
    ReadColor(in, "color", layer.color);
}

void ReadBody(FieldReader& in, BodyLook& body) {
    in.Text("name", body.name);
    in.Number("radius", body.radius);
    in.Text("map", body.map);
    in.Flag("emissive", body.emissive, Presence::Optional);
    if (in.Number("tintStrength", body.tintStrength, Presence::Optional)) ReadColor(in, "tint", body.tint);
    in.Number("viewDistance", body.viewDistance);
    std::optional<std::string> rings;
    in.OptionalText("rings", rings);
    body.rings = rings.value_or("");
    in.Number("ringInner", body.ringInner, Presence::Optional);
    in.Number("ringOuter", body.ringOuter, Presence::Optional);
    body.atmosphere = sl::Color::Clear();
    if (in.Number("atmosphereScale", body.atmosphereScale, Presence::Optional))
        ReadColor(in, "atmosphere", body.atmosphere);
    in.ObjectList("layers", body.layers, ReadLayer);
}

sl::Material* Surface(sl::GameObject* go, const std::string& mesh, const std::string& shader,
                      const std::string& texture, sl::Color color = sl::Color::White()) {
    auto* renderer = go->AddComponent<sl::MeshRenderer>();
    renderer->mesh = mesh;
    auto material = sl::Material::Create(go->name(), shader);
    material->SetColor("_Color", color);
    if (!texture.empty()) material->Texture("_MainTex").texture = texture;
    renderer->SetSharedMaterial(material);
    return renderer->sharedMaterial();
}

void Scale(sl::GameObject* go, float s) { go->transform()->SetLocalScale({s, s, s}); }

// The interior view: the outer shell cut open toward the viewer, and one slab per layer that
// slides out and grows in the cut, outermost first.
void BuildStructure(sl::Scene& scene, sl::GameObject* structure, const BodyLook& look, CamController& cc) {
    auto* view = structure->AddComponent<Structure>();
    view->cc = sl::Ref<CamController>(&cc);
    const float size = look.radius * 2;
    sl::GameObject* cut = Child(scene, "Cut Plane", structure);
    cut->transform()->SetLocalEulerAngles({-90, 0, 0}); // its up axis faces the viewer (-z)
    sl::GameObject* shell = Child(scene, "Shell", structure);
    Scale(shell, size);
    Surface(shell, "sphere", look.emissive ? "Unlit/Texture" : "Standard", "surface:" + look.map);
    auto* section = shell->AddComponent<sl::CrossSection>();
    section->plane = sl::Ref<sl::GameObject>(cut);
    section->layers.emplace_back(shell);
    for (std::size_t i = 0; i < look.layers.size(); ++i) {
        const LayerLook& layer = look.layers[i];
        sl::GameObject* slab = Child(scene, "Layer " + layer.part, structure);
        const float d = size * layer.radius;
        slab->transform()->SetLocalEulerAngles({-90, 0, 0});
        slab->transform()->SetLocalScale(sl::Vector3::Zero());
        Surface(slab, "cylinder", "Unlit/Color", "", layer.color);
        view->quads.emplace_back(slab->transform());
        // Inner slabs stand a little nearer the viewer so that each ring shows.
        view->quadTargetPos.push_back({0, 0, -0.01f * size * (1.5f - layer.radius)});
        view->quadTargetScale.push_back({d, 0.002f * size, d});
        view->meshes.emplace_back(slab->transform());
    }
    structure->SetActive(false);
}

sl::GameObject* BuildBody(sl::Scene& scene, sl::GameObject* parent, const BodyLook& look, CamController& cc,
                          bool planet, float closeViewShift) {
    sl::GameObject* root = Child(scene, look.name, parent);
    // Taps pick bodies tagged "Planet"; the calculator pairs the Moon by its kind's tag.
    root->SetTag(look.name == "Moon" ? "Moon" : "Planet");
    root->AddComponent<sl::SphereCollider>()->radius = look.radius * 1.15f;
    const float size = look.radius * 2;
    const std::string shader = look.emissive ? "Unlit/Texture" : "Standard";

    // 0: the mesh, with the detailed model and its ring or cloud layer.
    sl::GameObject* mesh = Child(scene, look.name == "Sun" ? "Sun_Mesh" : "Mesh", root);
    mesh->SetTag("PlanetRadiusCollider");
    mesh->AddComponent<sl::SphereCollider>()->radius = 0.5f;
    mesh->transform()->SetLocalScale({size, size, size});
    if (planet) mesh->AddComponent<sl::Animator>();
    sl::GameObject* model = Child(scene, "LOD0", mesh);
    Surface(model, "sphere", shader, "surface:" + look.map,
            sl::Color::Lerp(sl::Color::White(), look.tint, look.tintStrength));
    if (!look.rings.empty()) {
        sl::GameObject* rings = Child(scene, "Rings", mesh);
        Scale(rings, look.ringOuter / 2); // the mesh is scaled to the body's diameter
        Surface(rings, "ring", "Unlit/Transparent", "surface:" + look.rings);
        rings->transform()->SetLocalEulerAngles({-24, 0, 0}); // opened toward the close view
    }
    // 1: where the camera stops to look at the body, a little above it.
    Child(scene, "CamPoint", root)
        ->transform()
        ->SetLocalPosition({0, look.radius * look.viewDistance * 0.15f, -look.radius * look.viewDistance});
    // 2: the name label's anchor.
    Child(scene, "NamePoint", root)->transform()->SetLocalPosition({0, look.radius + 1, 0});
    // 3: the X-ray model.
    sl::GameObject* xray = Child(scene, "XRay", root);
    Scale(xray, size);
    Surface(xray, "sphere", "Transparent", "", sl::Color(0.3f, 0.9f, 1, 0.35f));
    xray->SetActive(false);
    // 4: the interior.
    BuildStructure(scene, Child(scene, "Structure", root), look, cc);
    Child(scene, "Shadow", root); // 5: kept for the layout
    // 6: the body's own light (its direction turns the Earth's day and night).
    sl::GameObject* light = Child(scene, "Light", root);
    auto* spot = Child(scene, "Spot", light)->AddComponent<sl::Light>();
    spot->type = sl::LightType::Spot;
    spot->SetEnabled(false); // the Sun's light is the scene's; this one only carries the setting
    // 7: the atmosphere, a faint glow a little larger than the body.
    sl::GameObject* atmosphere = Child(scene, "Atmosphere", root);
    Scale(atmosphere, size * (look.atmosphereScale > 0 ? look.atmosphereScale : 1.03f));
    Surface(atmosphere, "sphere", "Particles/Additive", "", look.atmosphere)->SetFloat("_Intensity", 100);
    atmosphere->SetActive(look.atmosphere.a > 0);
    // 8: where the close view looks, beside the body's centre.
    Child(scene, "LookPoint", root)->transform()->SetLocalPosition({-look.radius * closeViewShift, 0, 0});
    if (planet) {
        auto* body = root->AddComponent<HeavenlyObject>();
        body->cc = sl::Ref<CamController>(&cc);
        body->mesh_normal = sl::Ref<sl::Transform>(model->transform());
        body->mesh_xray = sl::Ref<sl::Transform>(xray->transform());
    }
    return root;
}

// A ring of small rocks between Mars and Jupiter.
void BuildAsteroidBelt(sl::Scene& scene, CamController& cc, float inner, float outer) {
    sl::GameObject* belt = Child(scene, "Asteroid Belt", nullptr);
    auto* renderer = belt->AddComponent<sl::MeshRenderer>();
    renderer->mesh = "belt";
    auto material = sl::Material::Create("asteroid belt", "Transparent");
    material->SetColor("_Color", sl::Color(0.75f, 0.7f, 0.62f, 0.18f));
    material->Texture("_MainTex").texture = "builtin:dotted";
    renderer->SetSharedMaterial(material);
    // The belt mesh's band runs from 0.88 to 1 of its radius.
    const float radius = std::max(outer, inner / 0.88f);
    belt->transform()->SetLocalScale({radius, 1, radius});
    cc.asteroidBelt = sl::Ref<sl::Transform>(belt->transform());
}

// An orbit line: the calculator's circle about the Sun through the body's aligned place, offset
// by the record's orbit centre.
sl::LineRenderer* BuildOrbitLine(sl::Scene& scene, sl::GameObject* parent, const std::string& name, float radius,
                                 sl::Vector3 centre) {
    sl::GameObject* go = Child(scene, name, parent);
    auto* line = go->AddComponent<sl::LineRenderer>();
    constexpr int kPoints = 160;
    line->SetPositionCount(kPoints);
    for (int k = 0; k < kPoints; ++k) {
        const float a = static_cast<float>(k) / kPoints * 6.2831853f;
        line->SetPosition(k, centre + sl::Vector3{radius * std::cos(a), 0, radius * std::sin(a)});
    }
    line->loop = true;
    line->startWidth = line->endWidth = 0.12f;
    auto material = sl::Material::Create(name, "Unlit/Transparent");
    material->SetColor("_Color", sl::Color(1, 1, 1, 0.2f));
    line->SetSharedMaterial(material);
    go->SetActive(false);
    return line;
}

// A camera rig: child 0 the camera, child 1 the zoom target it glides to.
sl::GameObject* BuildRig(sl::Scene& scene, const std::string& name, const std::string& cameraName, float depth,
                         bool mainCamera) {
    sl::GameObject* rig = Child(scene, name, nullptr);
    sl::GameObject* cameraObject = Child(scene, cameraName, rig);
    auto* camera = cameraObject->AddComponent<sl::Camera>();
    camera->clearFlags = sl::CameraClearFlags::SolidColor;
    camera->backgroundColor = sl::Color::Black();
    camera->depth = depth;
    camera->farClipPlane = 4000;
    camera->nearClipPlane = 0.1f;
    if (mainCamera) cameraObject->SetTag("MainCamera");
    else camera->SetEnabled(false);
    Child(scene, "ZoomTarget", rig);
    return rig;
}

SolarSystemValues LoadValues() {
    return LoadSceneValues<SolarSystemValues>(kValuesFile, [](FieldReader& in, SolarSystemValues& v) {
        in.ObjectList("planets", v.planets, ReadBody);
        in.Object("sun", [&](FieldReader& sun) { ReadBody(sun, v.sun); });
        in.Object("moon", [&](FieldReader& moon) { ReadBody(moon, v.moon); });
        in.Text("milkyWay", v.milkyWay);
        in.Number("skyRadius", v.skyRadius);
        in.Number("beltInner", v.beltInner);
        in.Number("beltOuter", v.beltOuter);
        in.Number("closeViewShift", v.closeViewShift);
        in.Skip("fields");
    });
}

} // namespace
} // namespace explorer_scene

void BuildExplorerSolarSystemScene(sl::Scene& scene) {
    using namespace explorer_scene;
    using namespace kit;
    const SolarSystemValues values = LoadValues();

    sl::GameObject* controllerObject = Child(scene, "CamController", nullptr);
    auto* cc = controllerObject->AddComponent<CamController>();
    cc->SetEnabled(false); // IntroDelay lets it start once the scene has settled
    controllerObject->AddComponent<IntroDelay>()->cc = sl::Ref<CamController>(cc);

    sl::GameObject* mainRig = BuildRig(scene, "Camera Main", "Main Camera", 0.5f, true);
    sl::GameObject* subRig = BuildRig(scene, "Camera Sub", "Close Camera", -1, false);
    cc->camera_main = sl::Ref<sl::Transform>(mainRig->transform());
    cc->camera_sub = sl::Ref<sl::Transform>(subRig->transform());
    cc->activeCamera = cc->camera_main;
    sl::GameObject* targets = Child(scene, "View Targets", nullptr);
    cc->camPos_aligned = sl::Ref<sl::Transform>(Child(scene, "Overview Aligned", targets)->transform());
    cc->camLook_aligned = sl::Ref<sl::Transform>(Child(scene, "Look Aligned", targets)->transform());
    cc->camPos_orbit = sl::Ref<sl::Transform>(Child(scene, "Overview Orbit", targets)->transform());
    cc->camLook_orbit = sl::Ref<sl::Transform>(Child(scene, "Look Orbit", targets)->transform());
    cc->camPosTarget = cc->camPos_aligned;
    cc->camLookTarget = cc->camLook_aligned;

    sl::GameObject* sky = Child(scene, "Milky Way", nullptr);
    Scale(sky, values.skyRadius * 2);
    Surface(sky, "sphere", "Skybox", values.milkyWay.empty() ? std::string() : "surface:" + values.milkyWay);

    sl::GameObject* sunLight = Child(scene, "Sun Light", nullptr);
    auto* light = sunLight->AddComponent<sl::Light>();
    light->type = sl::LightType::Point;
    light->range = 5000;

    sl::GameObject* system = Child(scene, "Solar System", nullptr);
    sl::GameObject* sun = BuildBody(scene, system, values.sun, *cc, false, values.closeViewShift);
    cc->sun = sl::Ref<sl::Transform>(sun->transform());
    cc->sun_mesh = sl::Ref<sl::GameObject>(sun->transform()->GetChild(0)->gameObject());
    sl::GameObject* fx = Child(scene, "Sun FX", sun);
    for (int i = 0; i < 4; ++i) {
        sl::GameObject* effect = Child(scene, "Effect " + std::to_string(i), fx);
        auto* particles = effect->AddComponent<sl::ParticleSystem>();
        // A few small sparks rising off the surface.
        particles->startSize = values.sun.radius * (i == 0 ? 0.5f : 0.3f);
        particles->emissionRate = 2;
        cc->particles_sunFX.emplace_back(particles);
    }
    cc->sun_fx = sl::Ref<sl::GameObject>(fx);
    sl::GameObject* corona = Child(scene, "Sun Atmosphere", sun);
    Scale(corona, values.sun.radius * 2.14f);
    Surface(corona, "sphere", "Particles/Additive", "", sl::Color(1, 0.78f, 0.2f, 0.08f));
    cc->sun_atmosphere = sl::Ref<sl::GameObject>(corona);
    cc->renderer_sunAtmosphere = sl::Ref<sl::MeshRenderer>(corona->GetComponent<sl::MeshRenderer>());
    // Shown from far away only: an object of its own, so that hiding it leaves the Sun.
    cc->flare_sunFocus = sl::Ref<sl::LensFlare>(Child(scene, "Sun Flare", sun)->AddComponent<sl::LensFlare>());

    std::vector<sl::Ref<sl::Transform>> bodies;
    for (const BodyLook& look : values.planets) {
        sl::GameObject* planet = BuildBody(scene, system, look, *cc, true, values.closeViewShift);
        cc->planets.emplace_back(planet->transform());
        cc->planetAtmosphereMeshRenderer.emplace_back(planet->transform()->GetChild(7)->gameObject());
        bodies.emplace_back(planet->transform());
    }
    sl::GameObject* moon = BuildBody(scene, system, values.moon, *cc, false, values.closeViewShift);
    cc->moon = sl::Ref<sl::Transform>(moon->transform());
    bodies.emplace_back(moon->transform());

    // The small Sun that stands behind a focused planet to show their sizes side by side.
    sl::GameObject* relative = Child(scene, "Relative Sun", subRig);
    relative->transform()->SetLocalPosition({-45, 22, 120});
    Surface(relative, "sphere", "Unlit/Texture", "surface:" + values.sun.map,
            sl::Color::Lerp(sl::Color::White(), values.sun.tint, values.sun.tintStrength));
    relative->SetActive(false);
    cc->relativeSun = sl::Ref<sl::Transform>(relative->transform());
    sl::GameObject* distantSun = Child(scene, "Distant Sun Flare", nullptr);
    cc->flare_sunDistance = sl::Ref<sl::LensFlare>(distantSun->AddComponent<sl::LensFlare>());
    distantSun->SetActive(false);

    BuildAsteroidBelt(scene, *cc, values.beltInner, values.beltOuter);

    // The calculator pairs the planets and the Moon with their records and moves them in the
    // orbit view; it measures each orbit from where the data file puts the bodies.
    OrbitFragmentConfig orbit;
    orbit.sun = cc->sun;
    orbit.bodies = bodies;
    orbit.records = ContentBodyRecords();
    OrbitCalculator* calculator = BuildOrbitCalculatorFragment(scene, orbit);
    cc->orbitCalculator = sl::Ref<OrbitCalculator>(calculator);
    for (const auto& record : orbit.records)
        if (record) {
            if (!record->statsSet) OrbitCalculator::CalculateStats(*record);
            cc->objectData.push_back(record);
        }
    // objectData by body index: the planets, the Sun, the Moon.
    std::vector<std::shared_ptr<SO_HeavenlyBody_Details>> byIndex;
    auto recordOf = [&](const std::string& name) -> std::shared_ptr<SO_HeavenlyBody_Details> {
        for (const auto& record : orbit.records)
            if (record && record->objectName == name) return record;
        return nullptr;
    };
    for (const BodyLook& look : values.planets) byIndex.push_back(recordOf(look.name));
    byIndex.push_back(recordOf(values.sun.name));
    byIndex.push_back(recordOf(values.moon.name));
    cc->objectData = byIndex;

    // Narration by body index; the interface's tones for the view switch and the way back.
    for (const BodyLook& look : values.planets) cc->VO.push_back(NarrationClipFor(look.name));
    cc->VO.push_back(NarrationClipFor(values.sun.name));
    cc->VO.push_back(NarrationClipFor(values.moon.name));
    const std::vector<sl::AudioClipPtr> tones = MakeEffectTones();
    if (tones.size() > 7) cc->SFX = {tones[7], tones[2]};

    BuildExplorerSolarSystemPanels(scene, *cc, values);
    ApplySceneFields(scene, kValuesFile);

    // The orbit lines go through where the data file put the planets.
    sl::GameObject* lines = Child(scene, "Orbit Lines", nullptr);
    for (std::size_t i = 0; i < values.planets.size(); ++i) {
        const sl::Vector3 at = cc->planets[i]->position();
        const auto record = byIndex[i];
        const sl::Vector3 centre =
            record ? sl::Vector3{record->orbitCenter.x, 0, record->orbitCenter.z} : sl::Vector3::Zero();
        const float radius = std::sqrt(at.x * at.x + at.z * at.z);
        auto* line = BuildOrbitLine(scene, lines, values.planets[i].name + " Orbit", radius, centre);
        if (const auto* body = cc->planets[i]->gameObject()->GetComponent<HeavenlyObject>())
            line->material()->SetColor("_Color", body->orbitLineColorNormal);
        cc->orbitLines.emplace_back(line);
    }
}

} // namespace starlume
