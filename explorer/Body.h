#pragma once
// The parts of one focusable body of the solar-system explorer, found by child position under the
// body's scene object: its mesh (with the detailed model as the mesh's first child), the camera
// point, the label anchor, the X-ray model, the structure view, its light and its atmosphere.
// A plain record, not a component; an empty one stands for "no body".
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Effects.h"

namespace starlume {

struct Body {
    // SetBody's kinds of body.
    static constexpr int kPlanet = 0;
    static constexpr int kSunOrMoon = 1;

    sl::Ref<sl::Transform> _body, _mesh, _meshLOD0, _camPoint, _namePoint, _xRay, _structure, _structControllerQuad,
        _light, _atmosphere;
    sl::Ref<sl::Animator> _animator;
    sl::Ref<sl::SphereCollider> _colliderOuter, _colliderInner;
    sl::Ref<sl::Light> _spotlight;

    void SetBody(sl::Transform* t, int type);
    bool empty() const { return !_body; }

    friend nlohmann::json ToJson(const Body& body);
};

} // namespace starlume
