#pragma once
// StarDense: a burst of stars that emits for four seconds, stops, and removes itself five seconds
// later (its own particle system and its first child's). SceneStarManager: the stars scene's two
// groups, the star types and the sample stars, one shown at a time by its two buttons.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starlume {

class StarDense : public sl::Behaviour {
    SL_COMPONENT(StarDense, sl::Behaviour)
public:
    static constexpr float kEmitSeconds = 4, kLingerSeconds = 5;
    float particleTimer = 0, destroyTimer = 0;
    bool destroy = false;

    void Update() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Emit(bool on);
};

class SceneStarManager : public sl::Behaviour {
    SL_COMPONENT(SceneStarManager, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> starTypesGroup, starSampleGroup;
    void OnClickStarType();
    void OnClickStarSamples();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
