#pragma once
// The scene kit's vocabulary for building objects: plain children, UI rectangles at a place and
// size (pinned to an edge or corner of their parent, or stretched over it), root and world-space
// canvases, images, texts and labels, panels, push, label and icon buttons, sliders, text inputs,
// rows of labelled values and stacked pages, and the places of the items of a list. Every scene
// builder builds its objects with these; they wear the kit's style (Style.h), so a scene built
// with them looks like every other.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace sl {
class Scene;
class InputField;
class LayoutStack;
} // namespace sl

namespace starlume::kit {

// ============================================================================================
// Objects
// ============================================================================================

// A plain object under `parent` (a root object when null).
sl::GameObject* Child(sl::Scene& scene, const std::string& name, sl::GameObject* parent);
// A UI rectangle under `parent` (a root when null) at its default place and size.
sl::GameObject* Rect(sl::Scene& scene, const std::string& name, sl::GameObject* parent);
// A UI rectangle placed at `at` (its anchored position) with size `size`.
sl::GameObject* Rect(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                     sl::Vector2 size);
// Where a rectangle is pinned in its parent: anchors and pivot at that point.
enum class Edge { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// Pins `go` to `edge` of its parent, `offset` from it (x right, y up), keeping its size.
void Pin(sl::GameObject* go, Edge edge, sl::Vector2 offset = {0, 0});
// Stretches `go` over its parent, inset by the margins.
void Fill(sl::GameObject* go, float left = 0, float bottom = 0, float right = 0, float top = 0);
// Stretches `go` across its parent's width (inset by `margin` each side), pinned to the top or the
// bottom (`edge`), `height` tall.
void Span(sl::GameObject* go, Edge edge, float margin, float height, float offset = 0);

// A root screen canvas drawn at `sortingOrder`, scaled with the window as the style says.
sl::GameObject* RootCanvas(sl::Scene& scene, const std::string& name, int sortingOrder);
// A canvas placed in the world, of `size` in canvas units.
sl::GameObject* WorldPanel(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 size);

// ============================================================================================
// Images and texts
// ============================================================================================

sl::Image* Picture(sl::GameObject* go, sl::Color color, bool blocksTaps);
// A rounded face (`radius` corners) in `color`, with the style's soft shadow when `shadow`.
sl::Image* RoundedPicture(sl::GameObject* go, sl::Color color, float radius, bool blocksTaps, bool shadow = false);
// A panel: a rounded surface with a shadow that takes the taps on it.
sl::GameObject* Panel(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                      sl::Vector2 size);
// A full-cover dim behind a dialog, taking the taps that miss it.
sl::GameObject* Scrim(sl::Scene& scene, const std::string& name, sl::GameObject* parent);
// A text on an object of its own; the first form keeps the default font size.
sl::Text* Words(sl::GameObject* go, std::string text, sl::TextAnchor alignment = sl::TextAnchor::MiddleCenter);
sl::Text* Words(sl::GameObject* go, std::string text, int fontSize,
                sl::TextAnchor alignment = sl::TextAnchor::MiddleCenter);
// A text on a rectangle of its own.
sl::Text* Label(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                const std::string& text, int fontSize, sl::TextAnchor alignment = sl::TextAnchor::MiddleCenter);
// A centred text filling its parent, on a child named "Text".
sl::Text* Caption(sl::Scene& scene, sl::GameObject* parent, const std::string& text, int size = 20);
// A glyph of the icon font (Icons.h) centred on its parent, on a child named "Icon".
sl::Text* IconGlyph(sl::Scene& scene, sl::GameObject* parent, const char* icon, int size, sl::Vector2 at = {0, 0});

// ============================================================================================
// Buttons and inputs
// ============================================================================================

// An image button in `color` with its label as a caption.
sl::Button* PushButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                       sl::Vector2 size, const std::string& label, sl::Color color);
// A button with a plain face and its label, in the default text style, on a child named "Label".
sl::Button* LabelButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                        sl::Vector2 size, const std::string& label);
// A round button that shows an icon (Icons.h) and says what it does in `name`.
sl::Button* IconButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                       const char* icon, sl::Color color);
// A button with an icon before its label ("Close" with a cross).
sl::Button* IconLabelButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                            sl::Vector2 size, const char* icon, const std::string& label, sl::Color color);
// A horizontal slider 0 to 1 with its track, fill and handle, on an object named `name`.
sl::Slider* SliderControl(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                          sl::Vector2 size);
// A one-line text input with a placeholder; `password` masks what is typed.
sl::InputField* TextInput(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                          sl::Vector2 size, const std::string& placeholder, bool password = false);

// ============================================================================================
// Pages
// ============================================================================================

// Stacks `go`'s active children from its top down, each as tall as its text needs
// (sl::LayoutStack); with `fitHeight` its own height follows.
sl::LayoutStack* Stack(sl::GameObject* go, float spacing, bool fitHeight = false);
// A row of a stacked page: `label` in the muted ink on the left, a value text on the right that
// wraps within its column (returned; named `name`). `labelWidth` is the label column's share.
sl::Text* FactRow(sl::Scene& scene, const std::string& name, sl::GameObject* page, const std::string& label,
                  int fontSize, float labelWidth = 0.42f);
// A paragraph of a stacked page: a wrapped text across the page's width.
sl::Text* Paragraph(sl::Scene& scene, const std::string& name, sl::GameObject* page, const std::string& text,
                    int fontSize);

// ============================================================================================
// Lists
// ============================================================================================

// The places of a list's items: the first at `first`, each next one `step` further.
struct ListLayout {
    sl::Vector2 first;
    sl::Vector2 step;
    sl::Vector2 At(int index) const {
        const auto i = static_cast<float>(index);
        return {first.x + step.x * i, first.y + step.y * i};
    }
};

} // namespace starlume::kit
