#pragma once
// Switching between alternatives. GameObjectSwitcher: one object of a set shown at a time (none
// at start). ToggleButtonUISwitcher: its own toggle shows objectOff while on and objectOn while
// off. Panel_Description: a toggle's value fires its animator's "Show" or "Hide".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"

namespace starlume {

class GameObjectSwitcher : public sl::Behaviour {
    SL_COMPONENT(GameObjectSwitcher, sl::Behaviour)
public:
    std::vector<sl::Ref<sl::GameObject>> gameObjectsArray;
    void Start() override { SwitchGameObjects(-1); }
    // Hides all and shows entry `index` (none for an index outside the set).
    void SwitchGameObjects(int index);
    void Inspect(sl::Inspector& in) override;
};

class ToggleButtonUISwitcher : public sl::Behaviour {
    SL_COMPONENT(ToggleButtonUISwitcher, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> objectOn, objectOff;
    void Start() override;
    void OnToggle(bool val);
    void Inspect(sl::Inspector& in) override;

private:
    sl::Connection changed_;
};

class Panel_Description : public sl::Behaviour {
    SL_COMPONENT(Panel_Description, sl::Behaviour)
public:
    sl::Ref<sl::Animator> anim;
    void Awake() override;
    void HandleToggle(bool check);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
