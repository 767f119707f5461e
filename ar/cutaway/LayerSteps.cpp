#include "ar/cutaway/LayerSteps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace starlume::cutaway {

void StaggerLayers(const std::vector<sl::Ref<sl::CrossSection>>& layerObjects) {
    const int count = static_cast<int>(layerObjects.size());
    for (int i = 1; i <= count - 2; ++i)
        if (sl::CrossSection* layer = layerObjects[static_cast<std::size_t>(i)].get())
            layer->transform()->SetLocalPosition({0, 0, static_cast<float>(i - 1) * -kLayerStep});
}

void CutFromLayer(const std::vector<sl::Ref<sl::CrossSection>>& layerObjects,
                  const std::vector<sl::Ref<sl::Transform>>& innerPlane,
                  const std::vector<sl::Ref<sl::Transform>>& outerPlane, int layer, int count) {
    const auto at = [](const auto& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
    };
    if (sl::CrossSection* own = at(layerObjects, layer))
        if (sl::Transform* outer = at(outerPlane, layer)) own->plane = outer->gameObject();
    if (sl::Transform* inner = at(innerPlane, layer))
        for (int later = layer + 1; later < count; ++later)
            if (sl::CrossSection* cut = at(layerObjects, later)) cut->plane = inner->gameObject();
}

float PictureShare(int layer, float scaleDistance, float depth, float restDepth) {
    if (layer == 0 || std::fabs(restDepth) < 1e-6f) return 1;
    return std::clamp(std::fabs((scaleDistance + depth) / restDepth), 0.f, 1.f);
}

} // namespace starlume::cutaway
