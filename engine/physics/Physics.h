#pragma once
// Colliders and physics queries: 3D ray casts (first hit and all hits) against enabled colliders
// of active objects, 2D point and ray tests, and 2D trigger enter/stay/exit between overlapping
// 2D colliders, checked every physics step.
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"

namespace sl {

class Collider;
class Collider2D;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
};

class Collider : public Component {
    SL_COMPONENT(Collider, Component)
public:
    bool isTrigger = false;
    // Casts in world space; fills hit (without its collider) when the ray meets the collider.
    virtual bool Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;
};

class SphereCollider : public Collider {
    SL_COMPONENT(SphereCollider, Collider)
public:
    Vector3 center;
    float radius = 0.5f;
    bool Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class BoxCollider : public Collider {
    SL_COMPONENT(BoxCollider, Collider)
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    bool Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

struct Bounds2D {
    Vector2 min, max;
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
    SL_COMPONENT(Collider2D, Component)
public:
    bool isTrigger = false;
    Vector2 offset;
    virtual Bounds2D WorldBounds() const = 0;
    virtual bool OverlapPoint(Vector2 p) const { return WorldBounds().Contains(p); }
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;
};

class BoxCollider2D : public Collider2D {
    SL_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size{1, 1};
    Bounds2D WorldBounds() const override;
};

class CircleCollider2D : public Collider2D {
    SL_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f;
    Bounds2D WorldBounds() const override;
    bool OverlapPoint(Vector2 p) const override;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld {
public:
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // Every physics step: trigger callbacks for pairs that began, stayed or stopped overlapping.
    void StepTriggers2D();

    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Collider2D*>& colliders2D() const { return colliders2D_; }

private:
    std::vector<Collider*> colliders_;
    std::vector<Collider2D*> colliders2D_;
    std::vector<std::pair<Collider2D*, Collider2D*>> overlapping_, current_;
};

namespace physics {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kAllLayers = ~0;
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
} // namespace physics

namespace physics2d {
Collider2D* OverlapPoint(Vector2 point);
std::vector<Collider2D*> OverlapPointAll(Vector2 point);
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = physics::kInfinity);
} // namespace physics2d

} // namespace sl
