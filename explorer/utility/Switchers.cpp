/*
 * Turns an index or a toggle value into objects shown and hidden, or into an animator trigger.
 * Missing entries and references are skipped.
 */
#include "explorer/utility/Switchers.h"

#include "engine/core/Fields.h"
#include "engine/ui/Selectable.h"

namespace starlume {

// Visits every entry, so the result doesn't depend on what was shown before; -1 matches none and
// hides them all.
void GameObjectSwitcher::SwitchGameObjects(int index) {
    for (std::size_t i = 0; i < gameObjectsArray.size(); ++i)
        if (gameObjectsArray[i]) gameObjectsArray[i]->SetActive(static_cast<int>(i) == index);
}

void GameObjectSwitcher::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, gameObjectsArray);
}

void ToggleButtonUISwitcher::Start() {
    if (auto* toggle = GetComponent<sl::Toggle>()) {
        changed_ = toggle->onValueChanged.Connect([this](bool on) { OnToggle(on); });
        // Applies the toggle's present value, so the pair is right before the first change.
        OnToggle(toggle->isOn());
    }
}

void ToggleButtonUISwitcher::OnToggle(bool val) {
    if (objectOff) objectOff->SetActive(val);
    if (objectOn) objectOn->SetActive(!val);
}

void ToggleButtonUISwitcher::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, objectOn, objectOff);
}

void Panel_Description::Awake() {
    // An animator assigned beforehand wins over the object's own.
    if (!anim) anim = sl::Ref<sl::Animator>(GetComponent<sl::Animator>());
}

void Panel_Description::HandleToggle(bool check) {
    if (anim) anim->SetTrigger(check ? "Show" : "Hide");
}

void Panel_Description::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, anim);
}

} // namespace starlume
