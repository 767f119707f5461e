#pragma once
// Marks one button of a sub-menu: full opacity and a cyan outline; the others dimmed.
#include <vector>

#include "engine/core/Component.h"

namespace sl {
class Image;
class Text;
} // namespace sl

namespace starlume {

class SceneSubMenu : public sl::Behaviour {
    SL_COMPONENT(SceneSubMenu, sl::Behaviour)
public:
    // Parallel, by button index.
    std::vector<sl::Ref<sl::Image>> buttons;
    std::vector<sl::Ref<sl::Text>> buttonTexts;
    std::vector<sl::Ref<sl::Image>> outlines;

    void SelectButton(int nInt);
    void DeselectAllButtons();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
