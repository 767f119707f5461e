#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sl {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ui::GroupsAllowInteraction(gameObject());
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    const EventSystem* events = FindService<EventSystem>();
    if (!events) return SelectionState::Normal;
    const Transform* self = transform();
    if (const GameObject* held = events->pressed(); held && held->transform()->IsChildOf(self))
        return SelectionState::Pressed;
    if (const GameObject* under = events->hovered(); under && under->transform()->IsChildOf(self))
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::Shown(Color c) const {
    switch (CurrentState()) {
    case SelectionState::Highlighted: {
        const float k = stateColors.hoverLighten;
        return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
    }
    case SelectionState::Pressed: {
        const float k = 1 - stateColors.pressedDarken;
        return {c.r * k, c.g * k, c.b * k, c.a};
    }
    case SelectionState::Disabled: return c.WithAlpha(c.a * stateColors.disabledAlpha);
    case SelectionState::Normal: break;
    }
    return c;
}

void Selectable::Inspect(Inspector& in) {
    in.Property("enabled", enabled(), [this](bool on) { SetEnabled(on); });
    in.Value("interactable", interactable);
    in.Value("state", static_cast<int>(CurrentState()));
}

// ---------------------------------------------------------------------------------------------

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

// ---------------------------------------------------------------------------------------------

void Toggle::Apply(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group.get();
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) othersOn = true;
        if (!othersOn) return;
    }
    isOn_ = on;
    if (Graphic* gr = graphic.get()) gr->gameObject()->SetActive(on);
    if (on && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) g->Register(this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.get()) g->Unregister(this);
}

void Toggle::Inspect(Inspector& in) {
    Selectable::Inspect(in);
    in.Property("isOn", isOn_, [this](bool on) { SetIsOn(on); });
    in.Value("group", group);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) t->SetIsOnWithoutNotify(false), t->onValueChanged.Raise(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
    allowSwitchOff = old;
}

// ---------------------------------------------------------------------------------------------

void Slider::Apply(float v, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        Vector2 mn = f->anchorMin(), mx = f->anchorMax();
        if (horizontal) {
            if (reversed) mn.x = 1 - n;
            else mx.x = n;
        } else {
            if (reversed) mn.y = 1 - n;
            else mx.y = n;
        }
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        float p = reversed ? 1 - n : n;
        Vector2 a = horizontal ? Vector2{p, h->anchorMin().y} : Vector2{h->anchorMin().x, p};
        Vector2 b = horizontal ? Vector2{p, h->anchorMax().y} : Vector2{h->anchorMax().x, p};
        h->SetAnchors(a, b);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    auto c = rt->GetScreenCorners(); // bl, tl, tr, br
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    Vector2 from = horizontal ? (c[0] + c[1]) * 0.5f : (c[0] + c[3]) * 0.5f;
    Vector2 to = horizontal ? (c[2] + c[3]) * 0.5f : (c[1] + c[2]) * 0.5f;
    Vector2 axis = to - from;
    float len2 = Vector2::Dot(axis, axis);
    if (len2 <= 0) return;
    float n = Vector2::Dot(screen - from, axis) / len2;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Inspect(Inspector& in) {
    Selectable::Inspect(in);
    in.Property("value", value_, [this](float v) { SetValue(v); });
    SL_FIELDS(in, minValue, maxValue, wholeNumbers, direction);
    in.Property("normalizedValue", normalizedValue(), [this](float n) { SetNormalizedValue(n); });
}

// ---------------------------------------------------------------------------------------------

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.f, 1.f);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Raise(v);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    auto* rt = gameObject()->rectTransform();
    if (!rt || !IsInteractable()) return;
    auto c = rt->GetScreenCorners();
    float extent = vertical ? (c[1].y - c[0].y) : (c[3].x - c[0].x);
    if (extent <= 0) return;
    SetValue(value_ + (vertical ? e.delta.y : e.delta.x) / (extent * (1 - size)));
}

void Scrollbar::Inspect(Inspector& in) {
    Selectable::Inspect(in);
    in.Property("value", value_, [this](float v) { SetValue(v); });
    in.Value("size", size);
}

// ---------------------------------------------------------------------------------------------

Vector2 ScrollRect::ScrollRange() const {
    RectTransform* c = content.get();
    RectTransform* v = viewport.get() ? viewport.get() : gameObject()->rectTransform();
    if (!c || !v) return {0, 0};
    Vector2 cs = c->size(), vs = v->size();
    return {std::max(0.f, cs.x - vs.x), std::max(0.f, cs.y - vs.y)};
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {0, 1};
    Vector2 range = ScrollRange();
    Vector2 p = c->anchoredPosition();
    // Content anchored at the top-left: scrolling down moves it up (positive y).
    float nx = range.x > 0 ? std::clamp(-p.x / range.x, 0.f, 1.f) : 0;
    float ny = range.y > 0 ? std::clamp(1 - p.y / range.y, 0.f, 1.f) : 1;
    return {nx, ny};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 range = ScrollRange();
    Vector2 p = c->anchoredPosition();
    if (horizontal) p.x = -std::clamp(n.x, 0.f, 1.f) * range.x;
    if (vertical) p.y = (1 - std::clamp(n.y, 0.f, 1.f)) * range.y;
    c->SetAnchoredPosition(p);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 range = ScrollRange();
    Vector2 p = c->anchoredPosition();
    if (horizontal) p.x = std::clamp(p.x + delta.x, -range.x, 0.f);
    if (vertical) p.y = std::clamp(p.y + delta.y, 0.f, range.y);
    c->SetAnchoredPosition(p);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity = {0, 0};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1;
    Vector2 d = e.delta / (scale > 0 ? scale : 1);
    MoveContent(d);
    float dt = Service<Time>().unscaledDeltaTime;
    if (dt > 0) velocity = d / dt;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Update() {
    if (dragging_ || !inertia) return;
    if (std::fabs(velocity.x) < 1 && std::fabs(velocity.y) < 1) return;
    float dt = Service<Time>().unscaledDeltaTime;
    MoveContent(velocity * dt);
    velocity = velocity * std::pow(decelerationRate, dt);
}

void ScrollRect::Inspect(Inspector& in) {
    SL_FIELDS(in, content, viewport, horizontal, vertical);
    in.Property("normalizedPosition", normalizedPosition(), [this](Vector2 n) { SetNormalizedPosition(n); });
}

// ---------------------------------------------------------------------------------------------

void Dropdown::SetValueWithoutNotify(int v) {
    if (options.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    value_ = v;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    int old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) onValueChanged.Raise(value_);
}

void Dropdown::Choose(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(options.size())) return;
    expanded_ = false;
    SetValue(index);
}

void Dropdown::RefreshShownValue() {
    if (GameObject* cap = captionText.get())
        if (auto* t = cap->GetComponent<Text>())
            t->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) expanded_ = !expanded_;
}

void Dropdown::Inspect(Inspector& in) {
    Selectable::Inspect(in);
    in.Property("value", value_, [this](int v) { SetValue(v); });
    in.Value("options", options);
    in.Value("expanded", std::as_const(expanded_));
}

} // namespace sl
