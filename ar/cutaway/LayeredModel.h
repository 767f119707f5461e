#pragma once
// The layered model that a cutaway opens like an onion, built from a body record's interior
// layers. The card cutaway and the explorer's card-free one share it: BuildLayeredModel makes,
// under a parent, one sphere per layer (outermost first, the reverse of the record's inside-out
// order), each with its own material carrying the layer's colour as "_Color" and "_CrossColor"
// (the colour of its cut face) and a cross-section that clips it, and per layer an inner and an
// outer cutting plane at the rest depth in front of the model. What the records do not say (the
// colour of each kind of layer, the radius of each layer of a body, an atmosphere's make-up)
// comes from content values, LayerLooks.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records/HeavenlyBody.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Effects.h"

namespace sl {
class GameObject;
class Scene;
class Transform;
} // namespace sl

namespace starlume::cutaway {

struct PartColour {
    Part part = Part::CORE;
    sl::Color color;
};
// A layer's outer radius as a share of the body's radius.
struct LayerRadius {
    Part part = Part::CORE;
    float radius = 1;
};
struct Gas {
    std::string name;
    float percent = 0;
};
struct BodyLooks {
    std::string name;
    std::vector<LayerRadius> layers;
    std::vector<Gas> atmosphere; // by volume; empty where not shown
};
struct LayerLooks {
    std::vector<PartColour> colours;
    std::vector<BodyLooks> bodies;

    const BodyLooks* Body(std::string_view name) const;
    // White for a kind of layer without a colour.
    sl::Color ColourOf(Part part) const;
};

// One layer of a body's model.
struct ModelLayer {
    Part part = Part::CORE;
    std::string label; // "Inner core"
    std::string description; // from the record
    sl::Color color;
    float radius = 1; // share of the body's radius
};

// The name a learner reads for a kind of layer.
std::string_view LayerLabel(Part part);

// The record's layers, outermost first, with their looks. A layer the looks give no radius for
// shares the room evenly; radii never grow inwards.
std::vector<ModelLayer> LayersOf(const SO_HeavenlyBody_Details& record, const LayerLooks& looks);

struct LayeredModel {
    sl::GameObject* root = nullptr; // "Layers", holding the layer spheres and the planes
    std::vector<ModelLayer> layers;
    std::vector<sl::GameObject*> layerSpheres;
    std::vector<sl::Ref<sl::CrossSection>> layerObjects;
    std::vector<sl::Ref<sl::Transform>> innerPlane, outerPlane;
};

// The cutting planes face the viewer (-z) and rest `restDepth` in front of the model's centre;
// the body's outer radius is `bodyRadius` in the parent's units.
LayeredModel BuildLayeredModel(sl::Scene& scene, sl::GameObject* parent, const SO_HeavenlyBody_Details& record,
                               const LayerLooks& looks, float bodyRadius, float restDepth);

} // namespace starlume::cutaway
