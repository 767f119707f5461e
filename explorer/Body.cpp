/*
 * Collects the parts of a focusable body by child index, so the order of children in the scene is
 * part of the contract. A missing child or component leaves its reference empty, and users of a
 * Body have to test each one.
 */
#include "explorer/Body.h"

#include "engine/core/GameObject.h"
#include "engine/fields/FieldQuery.h"

namespace starlume {
namespace {

sl::Ref<sl::Transform> ChildAt(sl::Transform* t, int index) {
    return sl::Ref<sl::Transform>(t && index < t->childCount() ? t->GetChild(index) : nullptr);
}

template <class T> sl::Ref<T> On(const sl::Ref<sl::Transform>& t) {
    return sl::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

} // namespace

// Everything is reset first, so no part of the previous body survives when the new one has fewer;
// a null transform leaves the body empty.
void Body::SetBody(sl::Transform* t, int type) {
    *this = Body{};
    _body = sl::Ref<sl::Transform>(t);
    _mesh = ChildAt(t, 0);
    _camPoint = ChildAt(t, 1);
    if (type != kPlanet && type != kSunOrMoon) return;
    _meshLOD0 = ChildAt(_mesh.get(), 0);
    _xRay = ChildAt(t, 3);
    _structure = ChildAt(t, 4);
    _colliderOuter = On<sl::SphereCollider>(_body);
    _colliderInner = On<sl::SphereCollider>(_mesh);
    if (type != kPlanet) return;
    _namePoint = ChildAt(t, 2);
    _light = ChildAt(t, 6);
    _atmosphere = ChildAt(t, 7);
    _animator = On<sl::Animator>(_mesh);
    _spotlight = On<sl::Light>(ChildAt(_light.get(), 0));
}

nlohmann::json ToJson(const Body& body) {
    return body._body ? nlohmann::json(sl::FullPath(body._body.get())) : nlohmann::json();
}

} // namespace starlume
