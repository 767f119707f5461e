// "No tracker AR", the markerless scene: the placement anchor with the Earth and Mercury on it,
// hidden until one is placed on the tracking kit's ground plane; the two body buttons; the hint
// that says where to point the camera (and why nothing was placed); the camera focus; a light.
#include "ar/NoTrackerManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "scenes/kit/Style.h"
#include "vr/CameraFocus.h"

namespace starlume {
namespace {

using namespace kit;

sl::GameObject* Body(sl::Scene& scene, const char* name, sl::GameObject* anchor, float size) {
    sl::GameObject* body = Child(scene, name, anchor);
    body->transform()->SetLocalPosition({0, size * 0.5f, 0});
    body->transform()->SetLocalScale({size, size, size});
    auto* r = body->AddComponent<sl::MeshRenderer>();
    r->mesh = "sphere";
    r->SetSharedMaterial(sl::Material::Create(name));
    r->sharedMaterial()->Texture("_MainTex").texture = std::string("surface:") + name;
    body->SetActive(false);
    return body;
}

} // namespace

void BuildNoTrackerScene(sl::Scene& scene) {
    const Style& style = TheStyle();
    sl::GameObject* root = Child(scene, "NoTrackerManager", nullptr);
    auto* manager = root->AddComponent<NoTrackerManager>();
    root->AddComponent<CameraFocus>();

    sl::GameObject* light = Child(scene, "DirectionalLight", nullptr);
    light->AddComponent<sl::Light>()->type = sl::LightType::Directional;
    light->transform()->SetEulerAngles({50, -30, 0});

    sl::GameObject* anchor = Child(scene, "PlaneFinder", nullptr);
    manager->planeFinder = anchor;
    manager->groundParent = anchor;
    manager->floatingParent = anchor;
    manager->earth = Body(scene, "Earth", anchor, 1.2f);
    manager->mercury = Body(scene, "Mercury", anchor, 0.8f);

    sl::GameObject* canvas = RootCanvas(scene, "NoTrackerUI", 0);
    sl::GameObject* hint = Rect(scene, "Hint", canvas, {0, 0}, {760, 80});
    Pin(hint, Edge::Top, {0, -130});
    RoundedPicture(hint, style.palette.surface.WithAlpha(0.85f), 20, false, true);
    sl::Text* text = Words(hint, NoTrackerManager::kHint, style.type.label);
    text->gameObject()->SetActive(true);
    manager->hintText = text;

    sl::Button* earth =
        PushButton(scene, "EarthButton", canvas, {0, 0}, {160, style.controlHeight}, "Earth", style.palette.accent);
    Pin(earth->gameObject(), Edge::Bottom, {-90, 96}); // above the notifications notice
    OnClick(earth, manager, &NoTrackerManager::SetEarth);
    sl::Button* mercury = PushButton(scene, "MercuryButton", canvas, {0, 0}, {160, style.controlHeight}, "Mercury",
                                     style.palette.surfaceRaised);
    Pin(mercury->gameObject(), Edge::Bottom, {90, 96});
    OnClick(mercury, manager, &NoTrackerManager::SetMercury);
}

} // namespace starlume
