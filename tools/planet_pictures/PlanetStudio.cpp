/*
 * Builds a small scene for one planet, photographs it over two backgrounds and works out a picture
 * with transparency from the pair. Open must succeed first, since it joins the world to the hidden
 * window through the render hook that each shot relies on. Render then sets up the camera, light
 * and models, takes both shots and unloads the scene, so one studio can draw many planets in turn.
 */
#include "tools/planet_pictures/PlanetStudio.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/FrontEnd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"

namespace starlume::pictures {
namespace {

// Vertical angle in degrees; Render derives the camera's distance from it.
constexpr float kFieldOfView = 30;
// Saturn's rings reach about 2.3 planet radii; ringed planets are framed to hold them.
constexpr float kRingOuter = 1.17f;

// Gives the object a mesh chosen by its kind name and hands the material over to it.
sl::MeshRenderer* Mesh(sl::GameObject* go, const char* kind, std::shared_ptr<sl::Material> material) {
    auto* mesh = go->AddComponent<sl::MeshRenderer>();
    mesh->mesh = kind;
    mesh->SetSharedMaterial(std::move(material));
    return mesh;
}

} // namespace

std::unique_ptr<PlanetStudio> PlanetStudio::Open(int size, std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    auto studio = std::unique_ptr<PlanetStudio>(new PlanetStudio);
    studio->world_ = std::make_unique<sl::World>();
    frontend::WindowOptions options;
    options.width = size;
    options.height = size;
    options.hidden = true;
    options.title = "Starlume planet pictures";
    studio->frontEnd_ = frontend::FrontEnd::Open(options, error);
    // Returning here destroys the half-built studio, so the destructor must cope with a null
    // frontEnd_.
    if (!studio->frontEnd_) return nullptr;
    studio->frontEnd_->DrawableSize(studio->world_->screen.width, studio->world_->screen.height);
    // The hook holds a bare pointer to the studio. Moving the unique_ptr leaves the object where
    // it is, and the destructor takes the hook away before anything it uses is gone.
    studio->world_->renderHook = [s = studio.get()] { s->frontEnd_->Render(*s->world_); };
    return studio;
}

PlanetStudio::~PlanetStudio() {
    if (world_) {
        world_->renderHook = nullptr;
        world_->scenes().UnloadAll();
    }
    // Members are destroyed in reverse order of declaration, which would end the front end first.
    // The explicit resets let the world go while the front end still exists.
    world_.reset();
    frontEnd_.reset();
}

// Needs a main camera, which Render creates before calling this. The background must be set before
// the frame runs, and the capture taken after it.
frontend::Pixels PlanetStudio::Shot(sl::Color background) {
    sl::Camera* camera = sl::Camera::main();
    camera->backgroundColor = background;
    world_->Frame(1.f / 60.f);
    return frontEnd_->Capture();
}

frontend::Pixels PlanetStudio::Render(const PlanetLook& look) {
    sl::Scene* scene = world_->scenes().CreateScene("Planet " + look.name);
    world_->scenes().SetActiveScene(scene);

    // Radius that must fit in the picture: 0.5 for the bare sphere, more when the haze is larger
    // than it, or the rings' outer edge.
    const float reach = look.rings ? kRingOuter : 0.5f * std::max(1.f, look.hazeScale);
    // Half the field is 15 degrees, with tangent 0.268. A reach of 0.5 gives 0.53 / 0.268 = 1.98,
    // and from there the sphere's outline lies at about 14.6 degrees, just inside the frame. The
    // 6% margin is what leaves that room.
    const float distance = reach * 1.06f / std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.f);
    sl::GameObject* cam = sl::GameObject::CreateIn(*scene, "Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<sl::Camera>();
    camera->clearFlags = sl::CameraClearFlags::SolidColor;
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 0.05f;
    cam->transform()->SetLocalPosition({0, 0, -distance});

    sl::GameObject* light = sl::GameObject::CreateIn(*scene, "Light");
    light->AddComponent<sl::Light>()->intensity = 1.1f;
    light->transform()->SetLocalEulerAngles({25, 35, 0});

    // As on the cards: the tilt pivot turns the model by the planet's axial tilt.
    sl::GameObject* tilt = sl::GameObject::CreateIn(*scene, "TiltPivot");
    // The roll about z alone would keep the camera in the plane of the rings and show them
    // edge-on, so ringed planets are also pitched by 18 degrees.
    tilt->transform()->SetLocalEulerAngles({look.rings ? -18.f : 0.f, 0, -look.tilt});
    sl::GameObject* model = sl::GameObject::CreateIn(*scene, "Model", tilt->transform());
    auto surface = sl::Material::Create(look.name);
    surface->Texture("_MainTex").texture = "surface:" + look.name;
    Mesh(model, "sphere", surface);
    // An alpha of 0, the default, means no haze sphere at all.
    if (look.haze.a > 0) {
        sl::GameObject* haze = sl::GameObject::CreateIn(*scene, "Atmosphere", model->transform());
        auto veil = sl::Material::Create(look.name + " atmosphere");
        veil->SetColor(look.haze);
        Mesh(haze, "sphere", veil);
        haze->transform()->SetLocalScale({look.hazeScale, look.hazeScale, look.hazeScale});
    }
    if (look.rings) {
        // The rings hang from the pivot beside the model, so they take the same tilt as the
        // planet.
        sl::GameObject* rings = sl::GameObject::CreateIn(*scene, "Rings", tilt->transform());
        auto band = sl::Material::Create(look.name + " rings");
        band->SetColor({0.86f, 0.78f, 0.62f, 0.85f});
        Mesh(rings, "ring", band);
        rings->transform()->SetLocalScale({kRingOuter, 1, kRingOuter});
    }

    // The two shots may differ in nothing but the background, because any other change between
    // them would be taken for transparency.
    const frontend::Pixels black = Shot({0, 0, 0, 1});
    const frontend::Pixels white = Shot({1, 1, 1, 1});
    world_->scenes().UnloadScene(scene->name());

    // Over black a pixel shows a*c, over white a*c + (1 - a): the difference gives the coverage.
    frontend::Pixels out = black;
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        float coverage = 0;
        // Half coverage of a colour of 200 shows 100 over black and 228 over white: 1 - 128 / 255
        // = 0.498, and 100 / 0.498 gives 200 back. Averaging the three channels evens out their
        // rounding.
        for (int k = 0; k < 3; ++k) coverage += 1.f - (white.rgba[i + k] - black.rgba[i + k]) / 255.f;
        const float a = std::clamp(coverage / 3.f, 0.f, 1.f);
        // Dividing by the coverage undoes the blend with black. Nearly empty pixels, up to about
        // one step of 255, get black instead, which avoids dividing by zero.
        for (int k = 0; k < 3; ++k)
            out.rgba[i + k] = static_cast<std::uint8_t>(a > 0.004f ? std::min(255.f, black.rgba[i + k] / a) : 0);
        out.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
    return out;
}

} // namespace starlume::pictures
