#pragma once
// Tab buttons: the chosen one in the selected colour, the rest unselected.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sl {
class Image;
}

namespace starlume {

class ButtonTabsUI : public sl::Behaviour {
    SL_COMPONENT(ButtonTabsUI, sl::Behaviour)
public:
    std::vector<sl::Ref<sl::Image>> buttons;
    sl::Color selectedColorButton = sl::Color::Cyan();
    sl::Color unselectedColorButton = sl::Color::Gray();

    void OnClick(int index);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
