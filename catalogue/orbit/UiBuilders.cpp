#include "catalogue/orbit/UiBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace starlume::ui_build {

sl::GameObject* Rect(sl::Scene& scene, sl::Transform* parent, std::string name, const Placement& at) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, std::move(name), parent, true);
    sl::RectTransform* rect = go->rectTransform();
    rect->SetAnchors(at.anchor, at.anchor);
    rect->SetSizeDelta(at.size);
    rect->SetAnchoredPosition(at.position);
    return go;
}

sl::GameObject* Stretched(sl::Scene& scene, sl::Transform* parent, std::string name) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, std::move(name), parent, true);
    go->rectTransform()->Stretch();
    return go;
}

sl::Text* Label(sl::Scene& scene, sl::Transform* parent, std::string name, std::string text, const Placement& at,
                int fontSize) {
    sl::Text* label = Rect(scene, parent, std::move(name), at)->AddComponent<sl::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = sl::TextAnchor::MiddleCenter;
    return label;
}

sl::Button* LabelledButton(sl::Scene& scene, sl::Transform* parent, std::string name, std::string label,
                           const Placement& at, std::function<void()> onClick) {
    sl::GameObject* go = Rect(scene, parent, std::move(name), at);
    auto* image = go->AddComponent<sl::Image>();
    image->color = sl::Color(0.15f, 0.2f, 0.35f, 0.9f);
    auto* button = go->AddComponent<sl::Button>();
    button->targetGraphic = sl::Ref<sl::Graphic>(image);
    Label(scene, go->transform(), "Text", std::move(label), {{0.5f, 0.5f}, {0, 0}, at.size}, 18);
    button->onClick.Add(std::move(onClick));
    return button;
}

} // namespace starlume::ui_build
