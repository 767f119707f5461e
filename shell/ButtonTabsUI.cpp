#include "shell/ButtonTabsUI.h"

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace starlume {

void ButtonTabsUI::OnClick(int index) {
    for (auto& b : buttons)
        if (sl::Image* i = b.get()) i->color = unselectedColorButton;
    if (index >= 0 && static_cast<std::size_t>(index) < buttons.size())
        if (sl::Image* i = buttons[static_cast<std::size_t>(index)].get()) i->color = selectedColorButton;
}

void ButtonTabsUI::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, buttons, selectedColorButton, unselectedColorButton);
}

} // namespace starlume
