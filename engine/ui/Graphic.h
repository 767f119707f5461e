#pragma once
// Drawn UI elements: images (colour, sprite, fill, nine-slice corners, a soft shadow) and texts.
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
    // Sliced images keep corners of this size (canvas units) at every size of the rectangle;
    // the rest of the sprite stretches between them.
    float sliceBorder = 0;
    // A soft shadow drawn under the image, spreading this far beyond its edges (0: none) and
    // dropped this far below it.
    float shadowSize = 0;
    float shadowDrop = 0;
    Color shadowColor{0, 0, 0, 0.5f};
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
    // A text on a face whose colour changes (a mode button marked by colour) reads in `color` on
    // a dark face and in `darkColor` on a light one.
    Ref<Graphic> contrastWith;
    Color darkColor{0.05f, 0.07f, 0.14f, 1};
    Text() { raycastTarget = false; }
    // The ink the text is drawn in now.
    Color Ink() const;
    void Inspect(Inspector& in) override;
};

} // namespace sl
