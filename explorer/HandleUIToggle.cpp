#include "explorer/HandleUIToggle.h"

#include "engine/core/Fields.h"
#include "explorer/CamController.h"

namespace starlume {

void HandleUIToggle::HandleToggle_UIDisplay() {
    CamController* controller = cc.get();
    if (!controller) return;
    const sl::Toggle* toggle = controller->toggle_UIDisplay.get();
    controller->HandleToggle_UIDisplay(toggle && toggle->isOn());
}

void HandleUIToggle::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cc);
}

} // namespace starlume
