#pragma once
// The bodies of a body explorer that a content pack supplies (the comets and the galaxies): each
// body takes its model and narration from the pack through an ObjectAssetGetter when the pack is
// installed, and keeps the model and narration the gallery built for it (from the catalogue
// records, the pictures and shape models) while it is not. Without the pack a quiet line under the
// menu's mode bar says where to download it. A pack installed or removed while the scene is open
// is followed at once (PackPresence.h). Which pack serves a scene is in assets/scenes/packs.json.

namespace sl {
class Scene;
}

namespace starlume {

struct Gallery;

void TakeBodiesFromPack(sl::Scene& scene, const Gallery& gallery);

} // namespace starlume
