#pragma once
// Keeps the bodies of a pack's scene in a row that matches their captions at any window shape:
// body i stands at the middle of the i-th of n equal columns of the view, `depth` in front of
// the camera, scaled so that a body of `bodySize` fills at most `fill` of its column.
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class Camera;
class Transform;
} // namespace sl

namespace starlume {

class PackRow : public sl::Behaviour {
    SL_COMPONENT(PackRow, sl::Behaviour)
public:
    sl::Ref<sl::Camera> viewCamera;
    std::vector<sl::Ref<sl::Transform>> bodies;
    float depth = 8;
    float height = 0.55f; // of the view, from its bottom
    float bodySize = 2.6f;
    float fill = 0.7f;
    float maxScale = 1.4f;

    void LateUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
