#pragma once
// On an explorer body that takes its model and narration from a pack: at start it places a copy
// of the model named `objectName` of `category` under `modelContainer` (the scene's fallback
// model when the pack is missing) and hands the clip to the body's narration. A body whose clip
// is set in the scene keeps it and places no copy.
//
// A body the scene draws itself (the explorers' bodies, built from the catalogue) names that model
// and its own clip as its fallbacks: the pack's model takes the fallback model's place (the
// fallback is drawn no more, but its colliders stay, so the body is still picked and measured as
// before), and the fallback clip is spoken while the pack has none. When `shader` is set, the
// placed copy is drawn with it, as the scene draws its own model (a galaxy's photograph added to
// the sky, so that its black is clear); with `softEdges` the copy's pictures fade out toward their
// borders as the scene's own does (engine/render/SoftEdge.h).
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Transform;
} // namespace sl

namespace starlume {

class ObjectAssetGetter : public sl::Behaviour {
    SL_COMPONENT(ObjectAssetGetter, sl::Behaviour)
public:
    sl::Ref<sl::Transform> modelContainer;
    std::string category;
    std::string objectName;
    sl::Ref<sl::GameObject> model; // the copy placed
    sl::AudioClipPtr audioClip;
    sl::Ref<sl::GameObject> fallbackModel;
    sl::AudioClipPtr fallbackClip;
    std::string shader;
    bool softEdges = false;

    void Initialize();

    void Start() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
