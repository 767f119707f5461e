#pragma once
// The bodies of the solar-system explorer in their display layout, one sphere per body record:
// stars at the origin, bodies that orbit the Sun on the +X axis at their semi-major axis, and
// satellites at a visible distance beside their parent body. The orbit calculator measures each
// body's display radius from this layout when it starts.
#include <vector>

#include "catalogue/Lookups.h"
#include "engine/core/Ref.h"

namespace sl {
class Scene;
class Transform;
} // namespace sl

namespace starlume {

struct SolarSystemBodies {
    sl::Ref<sl::Transform> sun; // the first star
    std::vector<sl::Ref<sl::Transform>> bodies; // every body, in record order
};

// The scene tag of a record's kind: "Star", "Planet", "Moon" or "Comet".
const char* SceneTagOf(HeavenlyObjectType type);

// The records in the order the explorer lists its bodies: stars, then planets outwards from the
// Sun, then moons, then comets (each group by semi-major axis, ties kept in their given order).
HeavenlyBodyList InSolarSystemOrder(HeavenlyBodyList records);

SolarSystemBodies BuildSolarSystemBodies(sl::Scene& scene, const HeavenlyBodyList& records,
                                         sl::Transform* parent = nullptr);

} // namespace starlume
