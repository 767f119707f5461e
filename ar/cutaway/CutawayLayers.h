#pragma once
// The layered model that a cutaway opens like an onion, shared by the card cutaway and the
// explorer's card-free one: per layer a model clipped by a cutting plane (a cross-section), the
// layer's inner and outer cutting planes, and an optional picture on its cut face; and the
// collider that a double tap must hit, named "Cutaway Collider " followed by the owner's name.
// Also the arithmetic of one opening step that both cutaways run.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/Effects.h"

namespace sl {
class Scene;
}

namespace starlume::cutaway {

inline constexpr float kLayerStep = 0.02f; // how much deeper each opened layer cuts
inline constexpr const char* kColliderPrefix = "Cutaway Collider ";

struct LayerSpec {
    float radius = 0.5f;
    sl::Color color = sl::Color::White();
    std::string picture; // texture of the cut face's picture; empty for none
};

struct Layers {
    std::vector<sl::Ref<sl::Transform>> innerPlane, outerPlane;
    std::vector<sl::Ref<sl::CrossSection>> layerObjects;
    // Empty slots where a layer has no picture; no slots at all when no layer has one.
    std::vector<sl::Ref<sl::GameObject>> interiorTextures;
    sl::Ref<sl::GameObject> collider;
};

// Builds the layers, outermost first, under `parent` (which names the owner).
Layers BuildLayers(sl::Scene& scene, sl::Transform* parent, const std::vector<LayerSpec>& specs);

// Layer objects 1 to count - 2 sit one step deeper each, so that their cuts do not fight.
void StaggerLayerObjects(const std::vector<sl::Ref<sl::CrossSection>>& layerObjects);

// Opening layer `planeIndex`: its own plane is the outer plane, every later layer is cut by the
// inner plane of this one.
void AssignCuttingPlanes(const Layers& layers, int planeIndex, int layerCount);

// The share of a layer step during which the layer's picture grows: the whole step for the first
// layer, else how far through the rest depth the cut has gone.
float PictureGrowthShare(int planeIndex, float scaleDistance, float halfPoint, float restDepth);

} // namespace starlume::cutaway
