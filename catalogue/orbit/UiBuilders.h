#pragma once
// Small helpers that the orbit fragment builder uses to lay out its UI: rectangles anchored in
// their parent, texts, images and labelled buttons.
#include <functional>
#include <string>

#include "engine/math/Vector.h"

namespace sl {
class Button;
class GameObject;
class Scene;
class Text;
class Transform;
} // namespace sl

namespace starlume::ui_build {

struct Placement {
    sl::Vector2 anchor{0.5f, 0.5f}; // point of the parent's rectangle, 0 to 1 on each axis
    sl::Vector2 position; // offset from the anchor, in reference pixels
    sl::Vector2 size{100, 40};
};

sl::GameObject* Rect(sl::Scene& scene, sl::Transform* parent, std::string name, const Placement& at);
// A rectangle that fills its parent.
sl::GameObject* Stretched(sl::Scene& scene, sl::Transform* parent, std::string name);
sl::Text* Label(sl::Scene& scene, sl::Transform* parent, std::string name, std::string text, const Placement& at,
                int fontSize = 22);
// A button with an image and a child text "Text"; `onClick` runs on each click.
sl::Button* LabelledButton(sl::Scene& scene, sl::Transform* parent, std::string name, std::string label,
                           const Placement& at, std::function<void()> onClick);

} // namespace starlume::ui_build
