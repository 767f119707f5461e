#include "shell/SceneSubMenu.h"

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace starlume {
namespace {
template <typename T> T* At(const std::vector<sl::Ref<T>>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
} // namespace

void SceneSubMenu::DeselectAllButtons() {
    for (auto& b : buttons)
        if (sl::Image* i = b.get()) i->color.a = 0.2f;
    for (auto& t : buttonTexts)
        if (sl::Text* text = t.get()) text->color.a = 0.2f;
    for (auto& o : outlines)
        if (sl::Image* i = o.get()) i->color = {0.5f, 0.5f, 0.5f, 0.5f};
}

void SceneSubMenu::SelectButton(int nInt) {
    DeselectAllButtons();
    if (sl::Image* b = At(buttons, nInt)) b->color.a = 1;
    if (sl::Text* t = At(buttonTexts, nInt)) t->color.a = 1;
    if (sl::Image* o = At(outlines, nInt)) o->color = sl::Color::Cyan();
}

void SceneSubMenu::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, buttons, buttonTexts, outlines);
}

} // namespace starlume
