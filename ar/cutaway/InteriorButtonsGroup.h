#pragma once
// The colours of a cutaway legend's layer buttons: the chosen one (and its text) cyan, the others
// grey.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace starlume {

class InteriorButtonsGroup : public sl::Behaviour {
    SL_COMPONENT(InteriorButtonsGroup, sl::Behaviour)
public:
    // Each button's text is its first child.
    std::vector<sl::Ref<sl::Image>> buttons;

    // The button that is the UI's current selection turns cyan.
    void ChangeButtonColor();
    // The same for the button at `index`, which the buttons' clicks name.
    void ChangeButtonColor(int index);
    // Button 0 turns cyan.
    void ChangeButtonColorDefault() { ChangeButtonColor(0); }
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
