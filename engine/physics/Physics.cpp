#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"

namespace sl {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Collider::OnEnable() { Service<PhysicsWorld>().Add(this); }
void Collider::OnDisable() { Service<PhysicsWorld>().Remove(this); }
void Collider::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    in.Value("isTrigger", isTrigger);
}

bool SphereCollider::Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = transform()->TransformPoint(center);
    Vector3 s = transform()->lossyScale();
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float cc = Vector3::Dot(oc, oc) - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float sq = std::sqrt(disc);
    float t = -b - sq;
    if (t < 0) t = -b + sq;
    if (t < 0 || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).Normalized();
    return true;
}

bool BoxCollider::Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Slab test in the collider's local space.
    Matrix4x4 inv = transform()->worldToLocalMatrix();
    Vector3 o = inv.MultiplyPoint3x4(ray.origin);
    Vector3 d = inv.MultiplyVector(ray.direction);
    Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tmin = -physics::kInfinity, tmax = physics::kInfinity;
    int axis = -1;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
    const float la[3] = {lo.x, lo.y, lo.z}, ha[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(da[i]) < 1e-12f) {
            if (oa[i] < la[i] || oa[i] > ha[i]) return false;
            continue;
        }
        float t1 = (la[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    float tl = tmin >= 0 ? tmin : tmax;
    if (tl < 0) return false;
    Vector3 localHit = o + d * tl;
    Vector3 worldHit = transform()->TransformPoint(localHit);
    float dist = Vector3::Distance(ray.origin, worldHit);
    if (dist > maxDistance) return false;
    hit.distance = dist;
    hit.point = worldHit;
    Vector3 n{};
    if (axis == 0) n = {da[0] > 0 ? -1.f : 1.f, 0, 0};
    if (axis == 1) n = {0, da[1] > 0 ? -1.f : 1.f, 0};
    if (axis == 2) n = {0, 0, da[2] > 0 ? -1.f : 1.f};
    hit.normal = transform()->TransformDirection(n);
    return true;
}

void Collider2D::OnEnable() { Service<PhysicsWorld>().Add(this); }
void Collider2D::OnDisable() { Service<PhysicsWorld>().Remove(this); }
void Collider2D::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    in.Value("isTrigger", isTrigger);
}

Bounds2D BoxCollider2D::WorldBounds() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector2 h = size * 0.5f;
    Bounds2D b{{physics::kInfinity, physics::kInfinity}, {-physics::kInfinity, -physics::kInfinity}};
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        Vector3 w = m.MultiplyPoint3x4(Vector3(offset + corner));
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

Bounds2D CircleCollider2D::WorldBounds() const {
    Vector3 c = transform()->TransformPoint(Vector3(offset));
    Vector3 s = transform()->lossyScale();
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    Bounds2D b = WorldBounds();
    Vector2 c = (b.min + b.max) * 0.5f;
    float r = (b.max.x - b.min.x) * 0.5f;
    return Vector2::Distance(c, p) <= r;
}

// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsWorld::Remove(Collider* c) { std::erase(colliders_, c); }
void PhysicsWorld::Add(Collider2D* c) {
    if (std::find(colliders2D_.begin(), colliders2D_.end(), c) == colliders2D_.end()) colliders2D_.push_back(c);
}
void PhysicsWorld::Remove(Collider2D* c) {
    std::erase(colliders2D_, c);
    // A collider that goes away ends its overlaps without exit callbacks on itself.
    std::erase_if(overlapping_, [c](auto& p) { return p.first == c || p.second == c; });
}

namespace {
template <typename Fn> void ForEachBehaviour(GameObject* go, Fn&& fn) {
    auto comps = go->components(); // callbacks may add or remove components
    for (auto& c : comps)
        if (c->isActiveAndEnabled() && !c->IsPendingDestroy()) fn(c.get());
}
} // namespace

void PhysicsWorld::StepTriggers2D() {
    current_.clear();
    for (std::size_t i = 0; i < colliders2D_.size(); ++i)
        for (std::size_t j = i + 1; j < colliders2D_.size(); ++j) {
            Collider2D* a = colliders2D_[i];
            Collider2D* b = colliders2D_[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!a->WorldBounds().Overlaps(b->WorldBounds())) continue;
            if (a > b) std::swap(a, b);
            current_.emplace_back(a, b);
        }
    std::sort(current_.begin(), current_.end());
    auto was = overlapping_;
    overlapping_ = current_;
    for (auto& p : current_) {
        bool stayed = std::binary_search(was.begin(), was.end(), p);
        auto* a = p.first;
        auto* b = p.second;
        if (stayed) {
            ForEachBehaviour(a->gameObject(), [b](Component* c) { c->OnTriggerStay2D(b); });
            ForEachBehaviour(b->gameObject(), [a](Component* c) { c->OnTriggerStay2D(a); });
        } else {
            ForEachBehaviour(a->gameObject(), [b](Component* c) { c->OnTriggerEnter2D(b); });
            ForEachBehaviour(b->gameObject(), [a](Component* c) { c->OnTriggerEnter2D(a); });
        }
    }
    for (auto& p : was)
        if (!std::binary_search(current_.begin(), current_.end(), p)) {
            auto* a = p.first;
            auto* b = p.second;
            ForEachBehaviour(a->gameObject(), [b](Component* c) { c->OnTriggerExit2D(b); });
            ForEachBehaviour(b->gameObject(), [a](Component* c) { c->OnTriggerExit2D(a); });
        }
}

namespace physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    for (Collider* c : Service<PhysicsWorld>().colliders()) {
        if (!((1 << c->gameObject()->layer()) & layerMask)) continue;
        RaycastHit h;
        if (c->Cast(ray, best.distance, h) && (!found || h.distance < best.distance)) {
            h.collider = c;
            best = h;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Service<PhysicsWorld>().colliders()) {
        if (!((1 << c->gameObject()->layer()) & layerMask)) continue;
        RaycastHit h;
        if (c->Cast(ray, maxDistance, h)) {
            h.collider = c;
            hits.push_back(h);
        }
    }
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace physics

namespace physics2d {

Collider2D* OverlapPoint(Vector2 p) {
    for (Collider2D* c : Service<PhysicsWorld>().colliders2D())
        if (c->OverlapPoint(p)) return c;
    return nullptr;
}

std::vector<Collider2D*> OverlapPointAll(Vector2 p) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Service<PhysicsWorld>().colliders2D())
        if (c->OverlapPoint(p)) out.push_back(c);
    return out;
}

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D best;
    float len = direction.Magnitude();
    if (len < 1e-9f) return best;
    Vector2 d = direction / len;
    float bestT = distance;
    for (Collider2D* c : Service<PhysicsWorld>().colliders2D()) {
        Bounds2D b = c->WorldBounds();
        // Slab test against the collider's bounds.
        float tmin = 0, tmax = bestT;
        bool miss = false;
        for (int axis = 0; axis < 2 && !miss; ++axis) {
            float o = axis == 0 ? origin.x : origin.y;
            float dir = axis == 0 ? d.x : d.y;
            float lo = axis == 0 ? b.min.x : b.min.y, hi = axis == 0 ? b.max.x : b.max.y;
            if (std::fabs(dir) < 1e-12f) {
                if (o < lo || o > hi) miss = true;
                continue;
            }
            float t1 = (lo - o) / dir, t2 = (hi - o) / dir;
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) miss = true;
        }
        if (!miss && tmin <= bestT) {
            bestT = tmin;
            best = {c, origin + d * tmin, tmin};
        }
    }
    return best;
}

} // namespace physics2d
} // namespace sl
