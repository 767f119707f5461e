#pragma once
// Gives the card monitor the AR camera that distances are measured from.
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class MainManager : public sl::Behaviour {
    SL_COMPONENT(MainManager, sl::Behaviour)
public:
    static MainManager* instance();

    sl::Ref<sl::GameObject> arCamera;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
