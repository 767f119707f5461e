#include "ar/cutaway/LayeredModel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace starlume::cutaway {

const BodyLooks* LayerLooks::Body(std::string_view name) const {
    for (const BodyLooks& body : bodies)
        if (body.name == name) return &body;
    return nullptr;
}

sl::Color LayerLooks::ColourOf(Part part) const {
    for (const PartColour& c : colours)
        if (c.part == part) return c.color;
    return sl::Color::White();
}

std::string_view LayerLabel(Part part) {
    switch (part) {
    case Part::CORE: return "Core";
    case Part::INNER_CORE: return "Inner core";
    case Part::OUTER_CORE: return "Outer core";
    case Part::MANTLE: return "Mantle";
    case Part::CRUST: return "Crust";
    case Part::ATMOSPHERE: return "Atmosphere";
    case Part::CORONA: return "Corona";
    case Part::CHROMOSPHERE: return "Chromosphere";
    case Part::CONVECTIVE: return "Convective zone";
    case Part::RADIATIVE: return "Radiative zone";
    case Part::PHOTOSPHERE: return "Photosphere";
    case Part::UPPERATMOSPHERE: return "Upper atmosphere";
    }
    return "Layer";
}

std::vector<ModelLayer> LayersOf(const SO_HeavenlyBody_Details& record, const LayerLooks& looks) {
    const BodyLooks* body = looks.Body(record.objectName);
    const int n = static_cast<int>(record.parts.size());
    std::vector<ModelLayer> layers;
    float previous = 1e9f;
    for (int i = 0; i < n; ++i) { // outermost first: the record lists them from the centre out
        const ObjectPart& part = record.parts[static_cast<std::size_t>(n - 1 - i)];
        ModelLayer layer;
        layer.part = part.part;
        layer.label = LayerLabel(part.part);
        layer.description = part.description;
        layer.color = looks.ColourOf(part.part);
        layer.radius = static_cast<float>(n - i) / static_cast<float>(n);
        if (body)
            for (const LayerRadius& r : body->layers)
                if (r.part == part.part && r.radius > 0) layer.radius = r.radius;
        layer.radius = std::min(layer.radius, previous);
        previous = layer.radius;
        layers.push_back(std::move(layer));
    }
    return layers;
}

namespace {

sl::Transform* Plane(sl::Scene& scene, sl::GameObject* parent, const std::string& name, float restDepth) {
    sl::GameObject* plane = sl::GameObject::CreateIn(scene, name, parent->transform());
    plane->transform()->SetLocalEulerAngles({-90, 0, 0}); // its up axis, the clip's normal, faces the viewer
    plane->transform()->SetLocalPosition({0, 0, -restDepth});
    return plane->transform();
}

} // namespace

LayeredModel BuildLayeredModel(sl::Scene& scene, sl::GameObject* parent, const SO_HeavenlyBody_Details& record,
                               const LayerLooks& looks, float bodyRadius, float restDepth) {
    LayeredModel model;
    model.root = sl::GameObject::CreateIn(scene, "Layers", parent->transform());
    model.layers = LayersOf(record, looks);
    for (std::size_t i = 0; i < model.layers.size(); ++i) {
        const ModelLayer& layer = model.layers[i];
        const std::string n = std::to_string(i);
        sl::GameObject* sphere =
            sl::GameObject::CreateIn(scene, "Layer " + n + " " + layer.label, model.root->transform());
        const float size = 2 * bodyRadius * layer.radius; // the sphere mesh has a radius of 0.5
        sphere->transform()->SetLocalScale({size, size, size});
        auto* renderer = sphere->AddComponent<sl::MeshRenderer>();
        renderer->mesh = "sphere";
        renderer->castShadows = false;
        auto material = sl::Material::Create(record.objectName + " " + layer.label);
        material->SetColor("_Color", layer.color);
        material->SetColor("_CrossColor", layer.color);
        renderer->SetSharedMaterial(std::move(material));
        auto* section = sphere->AddComponent<sl::CrossSection>();
        section->layers.emplace_back(sphere);
        model.layerSpheres.push_back(sphere);
        model.layerObjects.emplace_back(section);
        model.outerPlane.emplace_back(Plane(scene, model.root, "Outer Plane " + n, restDepth));
        model.innerPlane.emplace_back(Plane(scene, model.root, "Inner Plane " + n, restDepth));
        section->plane = model.outerPlane.back()->gameObject();
    }
    return model;
}

} // namespace starlume::cutaway
