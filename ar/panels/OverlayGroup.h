#pragma once
// Tabs of an info page: one window per tab toggle. The chosen tab's button is larger and not
// interactive; the others are interactive at their normal size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class OverlayGroup : public sl::Behaviour {
    SL_COMPONENT(OverlayGroup, sl::Behaviour)
public:
    static constexpr sl::Vector2 kTabSize{230, 90};
    static constexpr sl::Vector2 kChosenTabSize{240, 100};

    std::vector<sl::Ref<sl::GameObject>> tabWindows;
    std::vector<sl::Ref<sl::Toggle>> tabButton;

    void OnClickTab(int tabIndex);
    void Start() override;
    void Inspect(sl::Inspector& in) override;

private:
    void Choose(int tabIndex);
};

} // namespace starlume
