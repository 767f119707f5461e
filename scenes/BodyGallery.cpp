#include "scenes/BodyGallery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ar/narration/ClipLoader.h"
#include "catalogue/records/ListRecords.h"
#include "content/BodyAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftEdge.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "explorer/bodies/BodyFraming.h"
#include "explorer/stars/Controller_Stars.h"
#include "explorer/stars/GenericSliderNavigator.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"

namespace starlume {
namespace {

using namespace kit;

constexpr float kRingTilt = 24; // degrees the rings lean toward the viewer

sl::MeshRenderer* Surface(sl::GameObject* go, const char* mesh, const std::string& shader, const std::string& texture,
                          sl::Color colour) {
    auto* renderer = go->AddComponent<sl::MeshRenderer>();
    renderer->mesh = mesh;
    auto material = sl::Material::Create(go->name(), shader);
    material->SetColor("_Color", colour);
    if (!texture.empty()) material->Texture("_MainTex").texture = texture;
    renderer->SetSharedMaterial(material);
    return renderer;
}

// The body's model under its root: 0 the model (the radius collider), 1 the camera point.
void BuildModel(sl::Scene& scene, sl::GameObject* root, const BodyShape& s, float cameraDistance) {
    sl::GameObject* mesh = Child(scene, "Mesh", root);
    const float d = s.radius * 2;
    mesh->SetTag("PlanetRadiusCollider");
    mesh->AddComponent<sl::SphereCollider>()->radius = 0.5f;
    if (s.tint.a <= 0) { // drawn by models of its own (a probe's parts): the collider alone
        mesh->transform()->SetLocalScale({d, d, d});
    } else if (s.flat) { // a photograph on black: added to the sky, so that its black is clear
        // Its border faded out, as a photograph's sky is never quite black.
        mesh->transform()->SetLocalScale({d * s.stretch, d, 1});
        Surface(mesh, "quad", "Particles/Additive", sl::SoftEdged(s.map), s.tint);
    } else if (!s.model.empty() && content::FindShapeModel(s.model)) {
        // The front end loads the shape once per run and keeps it, as it does for the cards' bodies.
        const std::string shape = "model:" + s.model;
        mesh->transform()->SetLocalScale({d, d, d});
        mesh->transform()->SetLocalEulerAngles(s.modelTurn);
        Surface(mesh, shape.c_str(), "Standard", s.modelMap.empty() ? shape : s.modelMap, s.tint);
    } else {
        mesh->transform()->SetLocalScale({d * s.stretch, d, d});
        Surface(mesh, "sphere", s.emissive ? "Unlit/Texture" : "Standard", s.map, s.tint);
    }
    Child(scene, "CamPoint", root)->transform()->SetLocalPosition({0, 0, -cameraDistance});
    if (!s.rings.empty()) {
        sl::GameObject* rings = Child(scene, "Rings", mesh);
        // The ring mesh reaches out to radius 1; ringOuter is the rings' outer diameter.
        const float ring = s.ringOuter / 2 / d;
        rings->transform()->SetLocalScale({ring, ring, ring});
        rings->transform()->SetLocalEulerAngles({-kRingTilt, 0, 0});
        Surface(rings, "ring", "Unlit/Transparent", s.rings, sl::Color::White());
    }
    if (s.tail > 0) { // a comet's coma and its tail, streaming away from the Sun (to the right)
        // Both glow behind the nucleus, so that none of the nucleus is lit up by them.
        sl::GameObject* coma = Child(scene, "Coma", root);
        coma->transform()->SetLocalPosition({0, 0, s.radius});
        coma->transform()->SetLocalScale({d * 3, d * 3, 1});
        Surface(coma, "quad", "Particles/Additive", "builtin:glow", sl::Color(0.6f, 0.8f, 1, 0.9f));
        sl::GameObject* tail = Child(scene, "Tail", root);
        tail->transform()->SetLocalPosition({s.radius * s.tail * 0.45f, 0, s.radius + 0.01f});
        tail->transform()->SetLocalEulerAngles({0, 0, 90});
        tail->transform()->SetLocalScale({d * 2, s.radius * s.tail, 1});
        Surface(tail, "quad", "Particles/Additive", "builtin:glow", sl::Color(0.55f, 0.75f, 1, 0.8f));
    }
}

// The half angle (degrees) a body spans from `distance` as it is drawn. A solid body shows its
// silhouette, which from near by is wider than its radius seen straight on; a flat part (a
// picture, a comet's coma) reaches out to its edges' middles, its corners faded out; rings reach
// widest on their near side, leaning toward the viewer. A comet's tail streams away from the body
// and is not counted.
float DrawnHalfAngle(const BodyShape& s, float distance) {
    const float d = std::max(distance, 1e-3f);
    float reach = 0; // tan of the flat parts' half angle
    float solid = 0; // sin of the solid part's
    if (s.flat) reach = s.radius * std::max(s.stretch, 1.f) / d;
    else solid = std::min(s.radius * std::max(s.stretch, 1.f) / d, 1.f);
    if (s.tail > 0) reach = std::max(reach, 3 * s.radius / d); // the coma, three radii across each way
    if (!s.rings.empty()) {
        const float outer = s.ringOuter / 2, tilt = kRingTilt * sl::mathf::Deg2Rad;
        for (int i = 0; i <= 32; ++i) { // from the near side (0) round to the far side (32)
            const float a = static_cast<float>(i) / 32 * sl::mathf::PI;
            const float across = std::hypot(outer * std::sin(a), outer * std::cos(a) * std::sin(tilt));
            const float along = d - outer * std::cos(a) * std::cos(tilt);
            if (along > 1e-3f) reach = std::max(reach, across / along);
        }
    }
    return std::max(std::asin(solid), std::atan(reach)) * sl::mathf::Rad2Deg;
}

// How far the camera stands from a body: from one distance for all, or as many times the body's
// reach (its rings' where it has rings) as the gallery says.
float ViewDistance(const BodyShape& s, const GalleryOptions& options) {
    if (options.fixedDistance > 0) return options.fixedDistance;
    const float reach = s.rings.empty() ? s.radius : std::max(s.radius, s.ringOuter / 2);
    return reach * options.viewDistance;
}

void BuildDial(sl::Scene& scene, body_screen::Screen& screen, Controller_Stars& c, const GalleryOptions& options) {
    body_screen::Dial dial = body_screen::BuildDial(scene, screen.navigationPanel, "Pick", options.dialTitle);
    sl::Image* knob = SnappedKnob(scene, dial);
    dial.fill->fillAmount = 0.025f;
    auto* navigator = dial.head->AddComponent<GenericSliderNavigator>();
    navigator->controller = sl::Ref<Controller_Stars>(&c);
    navigator->img_sliderHead = sl::Ref<sl::Image>(knob);
    navigator->img_fill = sl::Ref<sl::Image>(dial.fill);
    const DialLayout layout = DialLayout::For(static_cast<int>(c.stars.size()));
    navigator->objectcount = layout.objectcount;
    navigator->lastPageNumber = layout.lastPageNumber;
    navigator->lastPageOffset = layout.lastPageOffset;
    navigator->lastIndex = layout.lastIndex;
    for (int page = 0; page <= layout.lastPageNumber; ++page) {
        sl::GameObject* mark = Rect(scene, "Page " + std::to_string(page + 1), dial.frame, {-120, 400}, {360, 80});
        Words(mark, "Page " + std::to_string(page + 1) + "/" + std::to_string(layout.lastPageNumber + 1), 44);
        mark->SetActive(page == 0);
        navigator->imgs_page.emplace_back(mark);
    }
}

} // namespace

Gallery BuildGallery(sl::Scene& scene, const std::vector<GalleryBody>& bodies, const GalleryOptions& options) {
    Gallery g;
    sl::GameObject* controllerObject = Child(scene, "Controller_Stars", nullptr);
    auto* c = controllerObject->AddComponent<Controller_Stars>();
    g.controller = c;
    c->zoomAlongAxis = options.zoomAlongAxis;
    // The bodies stand in a row along x from the origin; the sky holds the whole row, the last
    // body as far inside it as the first.
    const float rowLength = bodies.empty() ? 0 : static_cast<float>(bodies.size() - 1) * options.spacing;
    body_screen::BuildRig(scene, *c, options.skyRadius + rowLength);

    auto texts = std::make_shared<Data_Stars>();
    g.bodies = Child(scene, "Bodies", nullptr);
    float farthest = 1;
    std::vector<float> halfAngles; // degrees: each body's from its camera point, as drawn
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const GalleryBody& body = bodies[i];
        sl::GameObject* root = Child(scene, body.name, g.bodies);
        root->transform()->SetLocalPosition({static_cast<float>(i) * options.spacing, 0, 0});
        const float distance = ViewDistance(body.shape, options);
        BuildModel(scene, root, body.shape, distance);
        auto* star = root->AddComponent<Star>();
        star->cameraPoint = sl::Ref<sl::Transform>(root->transform()->GetChild(1));
        star->SetAudioClipVo(NarrationClipFor(body.name));
        star->facts = body.facts;
        c->stars.emplace_back(star);
        texts->stars.push_back({body.name, body.classification, body.description});
        farthest = std::max(farthest, distance);
        halfAngles.push_back(DrawnHalfAngle(body.shape, distance));
    }
    c->data_stars = texts;
    c->minVal = 0.5f;
    c->maxVal = farthest * 1.6f;

    g.screen = body_screen::BuildScreen(scene, *c);
    // Seen from one distance, the bodies share the framing of the widest, so that their sizes
    // compare; else each is framed as it is drawn when it comes into view (Saturn with its rings).
    BodyFraming* framing = g.screen.framing;
    const float widest = halfAngles.empty() ? 1 : *std::max_element(halfAngles.begin(), halfAngles.end());
    framing->bodyHalfAngle = options.fixedDistance > 0 || halfAngles.empty() ? widest : halfAngles.front();
    if (options.fixedDistance <= 0 && !halfAngles.empty())
        Bind(c->onFocus, framing, [halfAngles](BodyFraming& f, int index) {
            if (index >= 0 && static_cast<std::size_t>(index) < halfAngles.size())
                f.bodyHalfAngle = halfAngles[static_cast<std::size_t>(index)];
        });
    c->text_starName = sl::Ref<sl::Text>(g.screen.title);
    c->text_classification = sl::Ref<sl::Text>(g.screen.detail);
    c->text_facts = sl::Ref<sl::Text>(g.screen.detail2);
    OnClick(g.screen.previous, c, [](Controller_Stars& s) { s.HandleButton_Navigation(-1); });
    OnClick(g.screen.next, c, [](Controller_Stars& s) { s.HandleButton_Navigation(1); });
    BuildDial(scene, g.screen, *c, options);
    return g;
}

} // namespace starlume
