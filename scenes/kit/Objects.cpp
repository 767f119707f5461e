#include "scenes/kit/Objects.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutStack.h"
#include "engine/ui/RectTransform.h"
#include "scenes/kit/Icons.h"
#include "scenes/kit/Style.h"

namespace starlume::kit {

namespace {
sl::Vector2 PointOf(Edge edge) {
    switch (edge) {
    case Edge::TopLeft: return {0, 1};
    case Edge::Top: return {0.5f, 1};
    case Edge::TopRight: return {1, 1};
    case Edge::Left: return {0, 0.5f};
    case Edge::Center: return {0.5f, 0.5f};
    case Edge::Right: return {1, 0.5f};
    case Edge::BottomLeft: return {0, 0};
    case Edge::Bottom: return {0.5f, 0};
    case Edge::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

// A control's face and its states, as the style draws them.
void StyleControl(sl::Selectable* control, sl::Image* face) {
    control->targetGraphic = face;
    control->stateColors = TheStyle().states;
}
} // namespace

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

void Pin(sl::GameObject* go, Edge edge, sl::Vector2 offset) {
    sl::RectTransform* rt = go->rectTransform();
    const sl::Vector2 p = PointOf(edge);
    rt->SetAnchors(p, p);
    rt->SetPivot(p);
    rt->SetAnchoredPosition(offset);
}

void Fill(sl::GameObject* go, float left, float bottom, float right, float top) {
    sl::RectTransform* rt = go->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({-(left + right), -(bottom + top)});
    rt->SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void Span(sl::GameObject* go, Edge edge, float margin, float height, float offset) {
    sl::RectTransform* rt = go->rectTransform();
    const float y = edge == Edge::Bottom || edge == Edge::BottomLeft || edge == Edge::BottomRight ? 0.f : 1.f;
    rt->SetAnchors({0, y}, {1, y});
    rt->SetPivot({0.5f, y});
    rt->SetSizeDelta({-2 * margin, height});
    rt->SetAnchoredPosition({0, offset});
}

sl::GameObject* RootCanvas(sl::Scene& scene, const std::string& name, int sortingOrder) {
    sl::GameObject* go = Rect(scene, name, nullptr);
    auto* canvas = go->AddComponent<sl::Canvas>();
    canvas->sortingOrder = sortingOrder;
    const Style& style = TheStyle();
    canvas->referenceResolution = style.reference;
    canvas->matchWidthOrHeight = style.match;
    canvas->minimumSize = style.minimumCanvas;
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

sl::Image* RoundedPicture(sl::GameObject* go, sl::Color color, float radius, bool blocksTaps, bool shadow) {
    sl::Image* image = Picture(go, color, blocksTaps);
    image->sprite = "builtin:round";
    image->type = sl::ImageType::Sliced;
    image->sliceBorder = radius;
    if (shadow) {
        const Style& style = TheStyle();
        image->shadowSize = style.shadowSize;
        image->shadowDrop = style.shadowDrop;
        image->shadowColor = style.palette.shadow;
    }
    return image;
}

sl::GameObject* Panel(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                      sl::Vector2 size) {
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    RoundedPicture(go, TheStyle().palette.surface, TheStyle().panelRadius, true, true);
    return go;
}

sl::GameObject* Scrim(sl::Scene& scene, const std::string& name, sl::GameObject* parent) {
    sl::GameObject* go = Rect(scene, name, parent);
    Fill(go);
    Picture(go, TheStyle().palette.scrim, true);
    return go;
}

sl::Text* Words(sl::GameObject* go, std::string text, sl::TextAnchor alignment) {
    auto* t = go->AddComponent<sl::Text>();
    t->text = std::move(text);
    t->alignment = alignment;
    t->fontSize = TheStyle().type.body;
    t->color = TheStyle().palette.ink;
    t->darkColor = TheStyle().palette.inkOnLight;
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
    sl::Text* t = Label(scene, "Text", parent, {0, 0}, {0, 0}, text, size);
    Fill(t->gameObject(), 6, 0, 6, 0);
    return t;
}

sl::Text* IconGlyph(sl::Scene& scene, sl::GameObject* parent, const char* icon, int size, sl::Vector2 at) {
    const float box = static_cast<float>(size) * 1.4f;
    sl::Text* t = Label(scene, "Icon", parent, at, {box, box}, icon, size);
    t->font = icons::kFont;
    t->wrap = false;
    return t;
}

sl::Button* PushButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                       sl::Vector2 size, const std::string& label, sl::Color color) {
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    auto* face = RoundedPicture(go, color, TheStyle().controlRadius, true);
    auto* button = go->AddComponent<sl::Button>();
    StyleControl(button, face);
    sl::Text* caption = Caption(scene, go, label, TheStyle().type.body);
    caption->contrastWith = face; // faces recoloured later (a marked mode) keep a readable label
    return button;
}

sl::Button* LabelButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                        sl::Vector2 size, const std::string& label) {
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    auto* face = RoundedPicture(go, TheStyle().palette.surfaceRaised, TheStyle().controlRadius, true);
    sl::Text* text = Label(scene, "Label", go, {0, 0}, size, label, TheStyle().type.label);
    Fill(text->gameObject(), 6, 0, 6, 0);
    text->contrastWith = face;
    auto* button = go->AddComponent<sl::Button>();
    StyleControl(button, face);
    return button;
}

sl::Button* IconButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                       const char* icon, sl::Color color) {
    const float size = TheStyle().iconButton;
    sl::GameObject* go = Rect(scene, name, parent, at, {size, size});
    auto* face = RoundedPicture(go, color, size * 0.5f, true);
    IconGlyph(scene, go, icon, TheStyle().type.icon)->contrastWith = face;
    auto* button = go->AddComponent<sl::Button>();
    StyleControl(button, face);
    return button;
}

sl::Button* IconLabelButton(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                            sl::Vector2 size, const char* icon, const std::string& label, sl::Color color) {
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    auto* face = RoundedPicture(go, color, TheStyle().controlRadius, true);
    const int iconSize = TheStyle().type.label + 2;
    sl::Text* glyph = IconGlyph(scene, go, icon, iconSize);
    Pin(glyph->gameObject(), Edge::Left, {10, 0});
    glyph->contrastWith = face;
    sl::Text* text = Label(scene, "Label", go, {0, 0}, size, label, TheStyle().type.label);
    Fill(text->gameObject(), static_cast<float>(iconSize) * 1.4f + 10, 0, 10, 0);
    text->contrastWith = face;
    auto* button = go->AddComponent<sl::Button>();
    StyleControl(button, face);
    return button;
}

sl::Slider* SliderControl(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                          sl::Vector2 size) {
    const Style& style = TheStyle();
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    // The whole height takes the pointer; the track is a thin rounded bar across it.
    Picture(go, {0, 0, 0, 0}, true);
    sl::GameObject* track = Rect(scene, "Track", go);
    Span(track, Edge::Top, 0, 8, -(size.y - 8) * 0.5f);
    RoundedPicture(track, style.palette.field, 4, false);
    sl::GameObject* area = Rect(scene, "FillArea", go);
    Fill(area);
    sl::GameObject* fill = Rect(scene, "Fill", area);
    Span(fill, Edge::Top, 0, 8, -(size.y - 8) * 0.5f);
    RoundedPicture(fill, style.palette.accent, 4, false);
    sl::GameObject* handle = Rect(scene, "Handle", go, {0, 0}, {size.y * 0.7f, size.y * 0.7f});
    auto* knob = RoundedPicture(handle, style.palette.ink, size.y * 0.35f, false);
    auto* slider = go->AddComponent<sl::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    StyleControl(slider, knob);
    return slider;
}

sl::InputField* TextInput(sl::Scene& scene, const std::string& name, sl::GameObject* parent, sl::Vector2 at,
                          sl::Vector2 size, const std::string& placeholder, bool password) {
    const Style& style = TheStyle();
    sl::GameObject* go = Rect(scene, name, parent, at, size);
    auto* field = go->AddComponent<sl::InputField>();
    auto* face = RoundedPicture(go, style.palette.field, style.controlRadius, true);
    StyleControl(field, face);
    field->contentType = password ? sl::ContentType::Password : sl::ContentType::Standard;
    const sl::Vector2 inner{size.x - 24, size.y};
    field->textComponent =
        Label(scene, "Text", go, {0, 0}, inner, "", style.type.body, sl::TextAnchor::MiddleLeft)->gameObject();
    sl::Text* hint =
        Label(scene, "Placeholder", go, {0, 0}, inner, placeholder, style.type.body, sl::TextAnchor::MiddleLeft);
    hint->color = style.palette.inkMuted;
    field->placeholder = hint->gameObject();
    return field;
}

sl::LayoutStack* Stack(sl::GameObject* go, float spacing, bool fitHeight) {
    auto* stack = go->AddComponent<sl::LayoutStack>();
    stack->spacing = spacing;
    stack->fitHeight = fitHeight;
    return stack;
}

sl::Text* FactRow(sl::Scene& scene, const std::string& name, sl::GameObject* page, const std::string& label,
                  int fontSize, float labelWidth) {
    const Style& style = TheStyle();
    sl::GameObject* row = Rect(scene, name + "Row", page);
    Span(row, Edge::Top, 0, static_cast<float>(fontSize) * 1.3f);
    sl::Text* caption = Words(Rect(scene, "Label", row), label, fontSize - 2, sl::TextAnchor::UpperLeft);
    caption->color = style.palette.inkMuted;
    sl::RectTransform* l = caption->gameObject()->rectTransform();
    l->SetAnchors({0, 0}, {labelWidth, 1});
    l->SetSizeDelta({-style.space.s, 0});
    l->SetAnchoredPosition({-style.space.s * 0.5f, 0});
    sl::Text* value = Words(Rect(scene, name, row), "", fontSize, sl::TextAnchor::UpperLeft);
    sl::RectTransform* v = value->gameObject()->rectTransform();
    v->SetAnchors({labelWidth, 0}, {1, 1});
    v->SetSizeDelta({0, 0});
    v->SetAnchoredPosition({0, 0});
    return value;
}

sl::Text* Paragraph(sl::Scene& scene, const std::string& name, sl::GameObject* page, const std::string& text,
                    int fontSize) {
    sl::GameObject* go = Rect(scene, name, page);
    Span(go, Edge::Top, 0, static_cast<float>(fontSize) * 1.3f);
    return Words(go, text, fontSize, sl::TextAnchor::UpperLeft);
}

} // namespace starlume::kit
