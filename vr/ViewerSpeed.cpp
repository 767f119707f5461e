/*
 * Passes a slider's value to the listed spinners, once at start and again on each change.
 */
#include "vr/ViewerSpeed.h"

#include "ar/RotateScript.h"
#include "engine/core/Fields.h"

namespace starlume {

void ViewerSpeed::Start() {
    if (sl::Slider* s = slider.get()) changes_ = s->onValueChanged.Connect([this](float) { ChangeSpeed(); });
    ChangeSpeed();
}

void ViewerSpeed::ChangeSpeed() {
    const sl::Slider* s = slider.get();
    if (!s) return;
    for (auto& ref : spinners)
        if (RotateScript* spin = ref.get()) {
            spin->isIndependent = true;
            // A slider value of 2 gives 2 x 70 / 5 = 28; empty entries in the list are skipped.
            spin->independentSpeed = s->value() * 70.f / 5.f;
        }
}

void ViewerSpeed::OnDestroy() { changes_.Disconnect(); }

void ViewerSpeed::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, slider, spinners);
}

} // namespace starlume
