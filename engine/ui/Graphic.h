#pragma once
// Drawn UI elements: images (colour, sprite, fill) and texts.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace sl {

class Graphic : public Component {
    SL_COMPONENT(Graphic, Component)
public:
    Color color;
    bool raycastTarget = true;
    void SetAlpha(float a) { color.a = a; }
    void Inspect(Inspector& in) override;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
    SL_COMPONENT(Image, Graphic)
public:
    std::string sprite; // asset name
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    bool preserveAspect = false;
    void Inspect(Inspector& in) override;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    SL_COMPONENT(Text, Graphic)
public:
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    Text() { raycastTarget = false; }
    void Inspect(Inspector& in) override;
};

} // namespace sl
