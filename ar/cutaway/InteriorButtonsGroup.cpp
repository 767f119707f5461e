#include "ar/cutaway/InteriorButtonsGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/EventSystem.h"

namespace starlume {
namespace {

constexpr sl::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr sl::Color kCyan{0, 1, 1, 1};

void Paint(sl::Image* button, sl::Color colour) {
    button->color = colour;
    const auto& children = button->transform()->children();
    if (children.empty()) return;
    if (auto* text = children.front()->gameObject()->GetComponent<sl::Text>()) text->color = colour;
}

} // namespace

void InteriorButtonsGroup::ChangeButtonColor() {
    sl::GameObject* selected = sl::Service<sl::EventSystem>().selected();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (sl::Image* b = buttons[i].get(); b && b->gameObject() == selected)
            return ChangeButtonColor(static_cast<int>(i));
    ChangeButtonColor(-1);
}

void InteriorButtonsGroup::ChangeButtonColor(int index) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (sl::Image* b = buttons[i].get()) Paint(b, static_cast<int>(i) == index ? kCyan : kGrey);
}

void InteriorButtonsGroup::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, buttons);
}

} // namespace starlume
