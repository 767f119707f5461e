#pragma once
// The AR session manager of the card-mode scene. It owns the info layer and orbit mode switches
// that every card obeys and tells the markers of their changes through its events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sl {
class GameObject;
}

namespace starlume {

class PlanetsARManager : public sl::Behaviour {
    SL_COMPONENT(PlanetsARManager, sl::Behaviour)
public:
    // Set when the manager wakes; absent until a card scene is loaded.
    static PlanetsARManager* Instance();

    // The AR camera's child; markers take their camera from it.
    sl::Ref<sl::GameObject> arCameraChildLeft;
    bool isInfoOn = true;
    bool isMode2On = false;
    bool isSunDetected = false;
    float globalSpeed = 0.005f;

    sl::Event<> OnResetMode;
    sl::Event<> OnHideAllUIs;
    sl::Event<> OnOrbitHideAllUIs;
    sl::Event<> OnStopAudio;
    sl::Event<> OnStopUIAnim;
    sl::Event<bool> OnSetScale;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
