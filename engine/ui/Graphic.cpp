#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"

namespace sl {

void Graphic::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, color, raycastTarget);
}

void Image::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    SL_FIELDS(in, sprite, type, fillMethod, fillAmount);
}

void Text::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    SL_FIELDS(in, text, fontSize, alignment, wrap);
}

} // namespace sl
