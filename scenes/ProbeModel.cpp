/*
 * Reads the probes' colours and part lists, builds a probe's model from them and measures its
 * front box. BuildProbeModel takes the shape from ProbeLooks::ShapeOf and makes a child object per
 * part, while ProbeFrontBox works from the same shape without touching a scene. The box repeats
 * the builder's sizes and offsets as numbers of its own, so a part moved or resized in one must be
 * changed in the other.
 */
#include "scenes/ProbeModel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/SceneValues.h"

namespace starlume {
namespace {

// A part: a mesh of `kind` in `colour` at a place, turn and size, its material named after the
// probe and the part.
void Part(sl::Scene& scene, sl::GameObject* parent, const std::string& probe, const char* name, const char* kind,
          sl::Color colour, sl::Vector3 at, sl::Vector3 size, bool shown, sl::Vector3 turn = {}) {
    sl::GameObject* go = kit::Child(scene, name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(turn);
    go->transform()->SetLocalScale(size);
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = kind;
    // Each part gets a material of its own, so a later colour change on one part leaves the others
    // alone.
    auto m = sl::Material::Create(probe + " " + name, "Standard");
    m->SetColor(colour);
    r->SetSharedMaterial(std::move(m));
    // Hiding switches off the renderer and not the object, so whoever shows the part later has to
    // enable its MeshRenderer.
    r->SetEnabled(shown);
}

} // namespace

ProbeShape ProbeLooks::ShapeOf(const std::string& probe) const {
    for (const ProbeShape& shape : probes)
        if (shape.name == probe) return shape;
    // An unlisted name gets the struct's defaults, a bus with a 0.5 dish, so the caller needs no
    // check for a missing probe.
    ProbeShape plain;
    plain.name = probe;
    return plain;
}

ProbeLooks LoadProbeLooks() {
    return kit::LoadSceneValues<ProbeLooks>("scenes/probes.json", [](FieldReader& in, ProbeLooks& v) {
        in.Object("colours", [&](FieldReader& c) {
            kit::ReadColor(c, "foil", v.foil);
            kit::ReadColor(c, "panel", v.panel);
            kit::ReadColor(c, "metal", v.metal);
        });
        in.ObjectList("probes", v.probes, [](FieldReader& p, ProbeShape& s) {
            p.Text("name", s.name);
            // The struct's default of 0.5 is meant for unlisted probes; without this reset an
            // entry that names no dish would still get one.
            s.dish = 0; // a listed probe has the parts it lists
            for (auto [field, value] : {std::pair{"dish", &s.dish},
                                        {"panels", &s.panels},
                                        {"panelLength", &s.panelLength},
                                        {"boom", &s.boom},
                                        {"shield", &s.shield},
                                        {"sunshield", &s.sunshield},
                                        {"tube", &s.tube}})
                p.Number(field, *value, Presence::Optional);
        });
    });
}

void BuildProbeModel(sl::Scene& scene, sl::GameObject* model, const std::string& probe, const ProbeLooks& looks,
                     bool shown) {
    // A size of 0 leaves its part out. The tube takes the place of the bus, so a probe has one or
    // the other.
    const ProbeShape shape = looks.ShapeOf(probe);
    if (shape.tube > 0)
        Part(scene, model, probe, "Tube", "cylinder", looks.metal, {0, 0, 0}, {0.32f, 0.3f, 0.32f}, shown, {0, 0, 90});
    else Part(scene, model, probe, "Bus", "cube", looks.foil, {0, 0, 0}, {0.32f, 0.26f, 0.32f}, shown);
    if (shape.dish > 0)
        Part(scene, model, probe, "Dish", "dish", looks.metal, {0, 0.14f, 0}, {shape.dish, shape.dish, shape.dish},
             shown);
    if (shape.boom > 0) {
        // The quarter turn lays the cylinder along x. With a boom of 0.6 the centre is at -0.46
        // and the instrument at -0.76, the far end measured from the bus side at -0.16.
        Part(scene, model, probe, "Boom", "cylinder", looks.metal, {-0.16f - shape.boom * 0.5f, 0, 0},
             {0.025f, shape.boom * 0.5f, 0.025f}, shown, {0, 0, 90});
        Part(scene, model, probe, "Instrument", "cube", looks.foil, {-0.16f - shape.boom, 0, 0}, {0.08f, 0.08f, 0.08f},
             shown);
    }
    const int panels = static_cast<int>(shape.panels);
    for (int i = 0; i < panels; ++i) {
        // Wings about the bus: two opposite, or three at 120 degrees.
        const float angle = panels == 3 ? 120.f * static_cast<float>(i) : 180.f * static_cast<float>(i);
        // The panel hangs off a turned arm, so its offset along x swings round with the arm. A
        // length of 0.5 puts its centre at 0.43, reaching from 0.18 to 0.68, just clear of the bus
        // side at 0.16.
        sl::GameObject* arm = kit::Child(scene, "PanelArm" + std::to_string(i), model);
        arm->transform()->SetLocalEulerAngles({0, angle, 0});
        Part(scene, arm, probe, "Panel", "cube", looks.panel, {0.18f + shape.panelLength * 0.5f, 0, 0},
             {shape.panelLength, 0.02f, 0.22f}, shown);
    }
    if (shape.shield > 0)
        Part(scene, model, probe, "HeatShield", "cylinder", sl::Color(0.92f, 0.92f, 0.9f, 1), {0, 0.3f, 0},
             {0.7f, 0.025f, 0.7f}, shown);
    if (shape.sunshield > 0) {
        Part(scene, model, probe, "Sunshield", "cube", sl::Color(0.75f, 0.6f, 0.85f, 1), {0, -0.16f, 0},
             {0.95f, 0.02f, 0.55f}, shown);
        Part(scene, model, probe, "Mirror", "dish", sl::Color(0.95f, 0.75f, 0.25f, 1), {0, 0.05f, 0.12f},
             {0.5f, 0.5f, 0.5f}, shown, {-80, 0, 0});
    }
}

ProbeBox ProbeFrontBox(const ProbeShape& shape) {
    // Starts from half the bus: 0.32 wide and 0.26 high. Parts can only widen these, apart from
    // the tube, which sets its own height before the others are compared.
    float left = 0.16f, right = 0.16f, y = 0.13f;
    auto wider = [&](float half) { left = std::max(left, half), right = std::max(right, half); };
    if (shape.tube > 0) wider(0.3f), y = 0.16f;
    if (shape.dish > 0) wider(shape.dish / 2), y = std::max(y, 0.14f + shape.dish * 0.2f);
    // 0.2 is the bus half of 0.16 plus 0.04, half the instrument cube at the boom's end.
    if (shape.boom > 0) left = std::max(left, 0.2f + shape.boom); // the boom points left
    if (shape.panels > 0) wider(0.18f + shape.panelLength);
    if (shape.shield > 0) wider(0.35f), y = std::max(y, 0.31f);
    if (shape.sunshield > 0) wider(0.475f), y = std::max(y, 0.3f);
    // With a dish of 0.5 and a boom of 0.6, left is 0.8 and right 0.25, so the half width is 0.525
    // and the middle lies at x -0.275.
    return {{(left + right) / 2, y}, (right - left) / 2};
}

} // namespace starlume
