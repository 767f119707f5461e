#include "scenes/kit/OnOffLook.h"

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace starlume::kit {

void OnOffLook::LateUpdate() {
    if (state) isOn_ = state();
    if (sl::Image* f = face.get()) f->color = isOn_ ? onColor : offColor;
}

void OnOffLook::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, face, onColor, offColor);
    in.Value("isOn", isOn_ + 0 != 0);
}

} // namespace starlume::kit
