#pragma once
// The spinner of long operations: a ring of circles that pulse one after another.
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume::Korvin {

class LoadingIcon : public sl::Behaviour {
    SL_COMPONENT(LoadingIcon, sl::Behaviour)
public:
    // The spinner marked isInstance, once it has woken.
    static LoadingIcon* instance();

    bool isInstance = false;
    std::vector<sl::Ref<sl::GameObject>> circles;
    float delaySpeed = 0.1f;
    float bloopSpeed = 0.3f;
    bool isStartActive = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Animate();
    bool started_ = false;
    bool animating_ = false;
};

} // namespace starlume::Korvin
