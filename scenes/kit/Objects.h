#pragma once
// The scene kit's vocabulary for building objects: plain children, UI rectangles at a place and
// size, root and world-space canvases, images, texts and labels, push buttons, text inputs, and
// the places of the items of a list. Every scene builder builds its objects with these.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace sl {
class Scene;
class InputField;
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
// A root screen canvas drawn at `sortingOrder`.
sl::GameObject* RootCanvas(sl::Scene& scene, const std::string& name, int sortingOrder);
// A canvas placed in the world, of `size` in canvas units.
sl::GameObject* WorldPanel(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 size);

// ============================================================================================
// Images and texts
// ============================================================================================

sl::Image* Picture(sl::GameObject* go, sl::Color color, bool blocksTaps);
// A text on an object of its own; the first form keeps the default font size.
sl::Text* Words(sl::GameObject* go, std::string text, sl::TextAnchor alignment = sl::TextAnchor::MiddleCenter);
sl::Text* Words(sl::GameObject* go, std::string text, int fontSize,
                sl::TextAnchor alignment = sl::TextAnchor::MiddleCenter);
// A text on a rectangle of its own.
sl::Text* Label(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                const std::string& text, int fontSize, sl::TextAnchor alignment = sl::TextAnchor::MiddleCenter);
// A centred text filling its parent, on a child named "Text".
sl::Text* Caption(sl::Scene& scene, sl::GameObject* parent, const std::string& text, int size = 20);

// ============================================================================================
// Buttons and inputs
// ============================================================================================

// An image button in `color` with its label as a caption.
sl::Button* PushButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                       sl::Vector2 size, const std::string& label, sl::Color color);
// A button with a plain face and its label, in the default text style, on a child named "Label".
sl::Button* LabelButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                        sl::Vector2 size, const std::string& label);
// A one-line text input with a placeholder; `password` masks what is typed.
sl::InputField* TextInput(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                          sl::Vector2 size, const std::string& placeholder, bool password = false);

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
