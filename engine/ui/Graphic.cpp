#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"

namespace sl {

void Graphic::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    SL_FIELDS(in, color, raycastTarget);
}

void Image::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    SL_FIELDS(in, sprite, type, fillMethod, fillAmount, sliceBorder, shadowSize, shadowDrop, shadowColor);
}

Color Text::Ink() const {
    const Graphic* face = contrastWith.get();
    if (!face) return color;
    const Color f = face->color;
    const float luminance = 0.2126f * f.r + 0.7152f * f.g + 0.0722f * f.b;
    return luminance > 0.5f ? darkColor.WithAlpha(darkColor.a * color.a) : color;
}

void Text::Inspect(Inspector& in) {
    Graphic::Inspect(in);
    SL_FIELDS(in, text, font, fontSize, bold, alignment, wrap, contrastWith, darkColor);
}

} // namespace sl
