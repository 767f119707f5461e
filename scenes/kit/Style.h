#pragma once
// The interface's one visual language, as the scene kit applies it: the palette, the type
// scale, the spacing steps, the corner radii and shadow of panels and controls, how a control
// shows its states, and how canvases scale with the window. The values are content
// (assets/ui/style.json, read as scene values are); builders reach them through Style() and the
// kit's helpers, so every scene built on the kit shares the look. docs/ui.md describes it.
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"

namespace starlume::kit {

struct Palette {
    sl::Color surface{0.1f, 0.1f, 0.1f, 1}; // panels
    sl::Color surfaceRaised{0.2f, 0.2f, 0.2f, 1}; // controls on panels
    sl::Color field{1, 1, 1, 0.1f}; // text inputs, tracks
    sl::Color ink{1, 1, 1, 1}; // text on surfaces
    sl::Color inkMuted{0.7f, 0.7f, 0.7f, 1}; // labels, hints
    sl::Color inkOnLight{0, 0, 0, 1}; // text on light faces
    sl::Color accent{0.5f, 0.5f, 0.5f, 1}; // the chosen, the on, the primary action
    sl::Color accentStrong{0.5f, 0.5f, 0.5f, 1}; // the mode in force
    sl::Color success{0.5f, 0.5f, 0.5f, 1};
    sl::Color warning{0.5f, 0.5f, 0.5f, 1};
    sl::Color danger{0.5f, 0.5f, 0.5f, 1};
    sl::Color scrim{0, 0, 0, 0.5f}; // dims what lies behind a dialog
    sl::Color shadow{0, 0, 0, 0.5f};
};

// Font sizes in canvas units.
struct TypeScale {
    int title = 34, heading = 24, body = 19, label = 16, caption = 14, icon = 22;
};

struct Spacing {
    float xs = 4, s = 8, m = 16, l = 24, xl = 32;
};

struct Style {
    Palette palette;
    TypeScale type;
    Spacing space;
    float panelRadius = 0, controlRadius = 0;
    float shadowSize = 0, shadowDrop = 0;
    sl::StateColors states;
    // Screen canvases: the size a layout is drawn for, how width and height weigh in the scale,
    // and the smallest canvas a layout must fit (in canvas units).
    sl::Vector2 reference{1280, 720};
    float match = 0.5f;
    sl::Vector2 minimumCanvas{0, 0};
    float controlHeight = 48, iconButton = 48;
};

// The current world's style, read from the packaged assets once (a file with a problem is logged
// and the neutral defaults above stand in).
const Style& TheStyle();

// The ink that reads on a face of colour `face`.
sl::Color InkOn(sl::Color face);

} // namespace starlume::kit
