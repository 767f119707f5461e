#pragma once
// Brings the menu scene up and, on every change of the signed-in state, loads or refreshes the
// single-card AR scene.
#include "engine/core/Component.h"

namespace sl {
class GameObject;
}

namespace starlume {

class AccountSceneManager : public sl::Behaviour {
    SL_COMPONENT(AccountSceneManager, sl::Behaviour)
public:
    static AccountSceneManager* instance();

    // Parent of every card object.
    sl::Ref<sl::GameObject> trackersParent;
    bool isFirstLoad = true;
    // Until an account service reports the signed-in state, the manager reports it once itself
    // at start-up so that the card scene comes up.
    bool reportStateAtStart = true;

    // Started by name on every report of the signed-in state.
    sl::Routine IEReloadMainScene();
    void ReloadMainScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    void RevealMenu();
};

} // namespace starlume
