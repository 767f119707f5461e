#include "scenes/ProbeModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "scenes/kit/Objects.h"

namespace starlume {
namespace {

void Part(sl::Scene& scene, sl::GameObject* parent, const char* name, const char* mesh, const std::string& material,
          sl::Color colour, sl::Vector3 at, sl::Vector3 scale, bool shown) {
    sl::GameObject* go = kit::Child(scene, name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<sl::MeshRenderer>();
    r->mesh = mesh;
    auto m = sl::Material::Create(material, "Standard");
    m->SetColor(colour);
    r->SetSharedMaterial(std::move(m));
    r->SetEnabled(shown);
}

} // namespace

void BuildProbeParts(sl::Scene& scene, sl::GameObject* parent, const std::string& probe, const ProbeLook& look,
                     bool shown) {
    Part(scene, parent, "Body", "cube", probe + " body", look.body, {0, 0, 0}, {0.45f, 0.45f, 0.45f}, shown);
    if (look.panelSpan > 0) {
        const float x = 0.25f + look.panelSpan / 2;
        Part(scene, parent, "Left panel", "cube", probe + " solar panel", look.panel, {-x, 0, 0},
             {look.panelSpan, 0.02f, 0.3f}, shown);
        Part(scene, parent, "Right panel", "cube", probe + " solar panel", look.panel, {x, 0, 0},
             {look.panelSpan, 0.02f, 0.3f}, shown);
    }
    Part(scene, parent, "Dish", "sphere", probe + " dish", look.dish, {0, 0.22f + look.dishSize * 0.2f, 0},
         {look.dishSize, 0.08f, look.dishSize}, shown);
}

} // namespace starlume
