#include "modules/PackRow.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace starlume {

void PackRow::LateUpdate() {
    const sl::Camera* camera = viewCamera.get();
    if (!camera || bodies.empty()) return;
    const float n = static_cast<float>(bodies.size());
    const sl::Vector3 left = camera->ViewportToWorldPoint({0, height, depth});
    const sl::Vector3 right = camera->ViewportToWorldPoint({1 / n, height, depth});
    const float column = (right - left).Magnitude();
    const float scale = std::min(maxScale, column * fill / std::max(bodySize, 0.01f));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        sl::Transform* body = bodies[i].get();
        if (!body) continue;
        const float x = (static_cast<float>(i) + 0.5f) / n;
        body->SetPosition(camera->ViewportToWorldPoint({x, height, depth}));
        body->SetLocalScale({scale, scale, scale});
    }
}

void PackRow::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, viewCamera, bodies, depth, height, bodySize, fill, maxScale);
}

} // namespace starlume
