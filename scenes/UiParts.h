#pragma once
// Small builders of UI objects shared by the scene builders: a rect-transformed child, a root
// canvas, an image, a caption, a push button, a text input, and a click handler bound through a
// weak reference (so a button never calls into a destroyed component).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

namespace sl {
class Scene;
class InputField;
} // namespace sl

namespace starlume::ui_parts {

sl::GameObject* Ui(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size);
sl::GameObject* RootCanvas(sl::Scene& scene, const std::string& name, int sortingOrder);
sl::Image* Picture(sl::GameObject* go, sl::Color color, bool blocksTaps);
// A text of its own rectangle.
sl::Text* Label(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                const std::string& text, int fontSize, sl::TextAnchor alignment = sl::TextAnchor::MiddleCenter);
// A centred text filling its parent.
sl::Text* Caption(sl::Scene& scene, sl::GameObject* parent, const std::string& text, int size = 20);
sl::Button* PushButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                       const std::string& label, sl::Color color);
// A one-line text input with a placeholder; `password` masks what is typed.
sl::InputField* TextInput(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                          const std::string& placeholder, bool password = false);

template <typename T, typename Fn> void OnClick(sl::Button* button, T* target, Fn fn) {
    sl::Ref<T> ref = target;
    button->onClick.Add([ref, fn] {
        if (T* t = ref.get()) fn(*t);
    });
}

} // namespace starlume::ui_parts
