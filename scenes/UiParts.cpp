#include "scenes/UiParts.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace starlume::ui_parts {

sl::GameObject* Ui(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, name, parent ? parent->transform() : nullptr, true);
    go->rectTransform()->SetAnchoredPosition(at);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

sl::GameObject* RootCanvas(sl::Scene& scene, const std::string& name, int sortingOrder) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, name, nullptr, true);
    go->AddComponent<sl::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

sl::Image* Picture(sl::GameObject* go, sl::Color color, bool blocksTaps) {
    auto* image = go->AddComponent<sl::Image>();
    image->color = color;
    image->raycastTarget = blocksTaps;
    return image;
}

sl::Text* Label(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                const std::string& text, int fontSize, sl::TextAnchor alignment) {
    auto* t = Ui(scene, name, parent, at, size)->AddComponent<sl::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    return t;
}

sl::Text* Caption(sl::Scene& scene, sl::GameObject* parent, const std::string& text, int size) {
    sl::GameObject* go = Ui(scene, "Text", parent, {0, 0}, parent->rectTransform()->sizeDelta());
    auto* t = go->AddComponent<sl::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = sl::TextAnchor::MiddleCenter;
    return t;
}

sl::Button* PushButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                       const std::string& label, sl::Color color) {
    sl::GameObject* go = Ui(scene, name, parent, at, size);
    auto* image = Picture(go, color, true);
    auto* button = go->AddComponent<sl::Button>();
    button->targetGraphic = image;
    Caption(scene, go, label);
    return button;
}

sl::InputField* TextInput(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                          const std::string& placeholder, bool password) {
    sl::GameObject* go = Ui(scene, name, parent, at, size);
    auto* field = go->AddComponent<sl::InputField>();
    field->targetGraphic = Picture(go, {1, 1, 1, 0.12f}, true);
    field->contentType = password ? sl::ContentType::Password : sl::ContentType::Standard;
    const sl::Vector2 inner{size.x - 16, size.y};
    sl::GameObject* shown = Ui(scene, "Text", go, {0, 0}, inner);
    auto* text = shown->AddComponent<sl::Text>();
    text->fontSize = 20;
    text->alignment = sl::TextAnchor::MiddleLeft;
    field->textComponent = shown;
    sl::GameObject* hint = Ui(scene, "Placeholder", go, {0, 0}, inner);
    auto* hintText = hint->AddComponent<sl::Text>();
    hintText->text = placeholder;
    hintText->fontSize = 20;
    hintText->alignment = sl::TextAnchor::MiddleLeft;
    hintText->color = sl::Color::Gray();
    field->placeholder = hint;
    return field;
}

} // namespace starlume::ui_parts
