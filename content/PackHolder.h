#pragma once
// Makes the "Objects" of an opened pack: a scene object with the pack's AssetsHolder, one hidden
// child per model (each mesh a child with its renderer, the mesh and texture resolving from the
// archive by resource name) and the pack's clips decoded from memory.
#include <memory>

namespace sl {
class Scene;
}

namespace starlume {

class AssetsHolder;
namespace packs {
class PackArchive;

// The holder is made in `scene`; the archive is registered with the world's pack resources.
AssetsHolder* InstantiatePackHolder(sl::Scene& scene, std::shared_ptr<const PackArchive> archive);

} // namespace packs
} // namespace starlume
