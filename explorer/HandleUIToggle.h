#pragma once
// For UI elements that cannot pass the UI-hide toggle's value: hands the toggle's state to the
// explorer's camera controller.
#include "engine/core/Component.h"

namespace starlume {

class CamController;

class HandleUIToggle : public sl::Behaviour {
    SL_COMPONENT(HandleUIToggle, sl::Behaviour)
public:
    sl::Ref<CamController> cc;

    void HandleToggle_UIDisplay();
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
