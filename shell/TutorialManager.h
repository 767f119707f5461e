#pragma once
// The tutorial overlay switch: one flag and an event that every tutorial object follows.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace starlume {

class TutorialManager : public sl::Behaviour {
    SL_COMPONENT(TutorialManager, sl::Behaviour)
public:
    static TutorialManager* instance();

    bool isOn = false;
    sl::Event<> MyToggleDelegate;

    void Toggle();

    void Awake() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;
};

// A hint of the tutorial overlay, shown and hidden with the switch.
class TutorialObject : public sl::Behaviour {
    SL_COMPONENT(TutorialObject, sl::Behaviour)
public:
    bool isActiveOnStart = false;
    bool isActive = false;

    void ToggleFunction();
    void ToggleTutorialManager();

    void Start() override;
    void OnDestroy() override;
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection toggles_;
};

} // namespace starlume
