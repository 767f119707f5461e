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
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace sl {
class GameObject;
class Renderer;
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
    // Takes the content again once the pack came or went while the scene is open: the copy placed
    // goes, the fallback model is drawn again, and the pack's model and clip (or the fallbacks)
    // are taken anew. A body that has not started yet takes its content when it starts; a body
    // whose clip the scene set keeps it.
    void Reload();

    void Start() override;
    void Inspect(sl::Inspector& in) override;

private:
    bool initialized_ = false;
    bool tookClip_ = false; // the clip came from the pack or the fallback, not from the scene
    std::vector<sl::Ref<sl::Renderer>> hidden_; // the fallback's renderers the copy stands in for
};

} // namespace starlume
