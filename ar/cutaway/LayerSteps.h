#pragma once
// The steps of opening a layered model that the card cutaway and the explorer's card-free one
// both take: the layers staggered in depth so that their cuts do not fight, the planes that cut
// each layer as the opening reaches it, and the share of a step in which a layer's picture grows.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Effects.h"

namespace sl {
class Transform;
}

namespace starlume::cutaway {

// How much deeper each opened layer cuts.
inline constexpr float kLayerStep = 0.02f;
// The collider a double tap must hit is named this, followed by the cutaway owner's name.
inline constexpr const char* kColliderPrefix = "Cutaway Collider ";

// Layer objects 1 to count - 2 sit one step deeper each, so that their cuts do not fight.
void StaggerLayers(const std::vector<sl::Ref<sl::CrossSection>>& layerObjects);

// Opening layer `layer`: its own cut is its outer plane, and every later layer (below `count`) is
// cut by this layer's inner plane. Missing entries are skipped.
void CutFromLayer(const std::vector<sl::Ref<sl::CrossSection>>& layerObjects,
                  const std::vector<sl::Ref<sl::Transform>>& innerPlane,
                  const std::vector<sl::Ref<sl::Transform>>& outerPlane, int layer, int count);

// The share (0 to 1) of a layer step during which the layer's picture grows or shrinks: the whole
// step for layer 0 (or a zero rest depth), else how far the cut at `depth` has gone through the
// layer, whose picture lies `scaleDistance` deep, over the rest depth.
float PictureShare(int layer, float scaleDistance, float depth, float restDepth);

} // namespace starlume::cutaway
