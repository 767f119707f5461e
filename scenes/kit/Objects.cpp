#include "scenes/kit/Objects.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace starlume::kit {

sl::GameObject* Child(sl::Scene& scene, const std::string& name, sl::GameObject* parent) {
    return sl::GameObject::CreateIn(scene, name, parent ? parent->transform() : nullptr);
}

sl::GameObject* Rect(sl::Scene& scene, const std::string& name, sl::GameObject* parent) {
    return sl::GameObject::CreateIn(scene, name, parent ? parent->transform() : nullptr, true);
}

sl::GameObject* Rect(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                     sl::Vector2 size) {
    sl::GameObject* go = Rect(scene, name, parent);
    go->rectTransform()->SetAnchoredPosition(at);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

sl::GameObject* RootCanvas(sl::Scene& scene, const std::string& name, int sortingOrder) {
    sl::GameObject* go = Rect(scene, name, nullptr);
    go->AddComponent<sl::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

sl::GameObject* WorldPanel(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 size) {
    sl::GameObject* panel = Rect(scene, name, parent);
    panel->AddComponent<sl::Canvas>()->renderMode = sl::RenderMode::WorldSpace;
    panel->rectTransform()->SetSizeDelta(size);
    return panel;
}

sl::Image* Picture(sl::GameObject* go, sl::Color color, bool blocksTaps) {
    auto* image = go->AddComponent<sl::Image>();
    image->color = color;
    image->raycastTarget = blocksTaps;
    return image;
}

sl::Text* Words(sl::GameObject* go, std::string text, sl::TextAnchor alignment) {
    auto* t = go->AddComponent<sl::Text>();
    t->text = std::move(text);
    t->alignment = alignment;
    return t;
}

sl::Text* Words(sl::GameObject* go, std::string text, int fontSize, sl::TextAnchor alignment) {
    sl::Text* t = Words(go, std::move(text), alignment);
    t->fontSize = fontSize;
    return t;
}

sl::Text* Label(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size,
                const std::string& text, int fontSize, sl::TextAnchor alignment) {
    return Words(Rect(scene, name, parent, at, size), text, fontSize, alignment);
}

sl::Text* Caption(sl::Scene& scene, sl::GameObject* parent, const std::string& text, int size) {
    return Label(scene, "Text", parent, {0, 0}, parent->rectTransform()->sizeDelta(), text, size);
}

sl::Button* PushButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                       sl::Vector2 size, const std::string& label, sl::Color color) {
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    auto* image = Picture(go, color, true);
    auto* button = go->AddComponent<sl::Button>();
    button->targetGraphic = image;
    Caption(scene, go, label);
    return button;
}

sl::Button* LabelButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                        sl::Vector2 size, const std::string& label) {
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    go->AddComponent<sl::Image>();
    Rect(scene, "Label", go, {0, 0}, size)->AddComponent<sl::Text>()->text = label;
    return go->AddComponent<sl::Button>();
}

sl::InputField* TextInput(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                          sl::Vector2 size, const std::string& placeholder, bool password) {
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    auto* field = go->AddComponent<sl::InputField>();
    field->targetGraphic = Picture(go, {1, 1, 1, 0.12f}, true);
    field->contentType = password ? sl::ContentType::Password : sl::ContentType::Standard;
    const sl::Vector2 inner{size.x - 16, size.y};
    field->textComponent = Label(scene, "Text", go, {0, 0}, inner, "", 20, sl::TextAnchor::MiddleLeft)->gameObject();
    sl::Text* hint = Label(scene, "Placeholder", go, {0, 0}, inner, placeholder, 20, sl::TextAnchor::MiddleLeft);
    hint->color = sl::Color::Gray();
    field->placeholder = hint->gameObject();
    return field;
}

} // namespace starlume::kit
