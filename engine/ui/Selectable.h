#pragma once
// Interactive UI controls. A control is interactable when its own flag and every canvas group
// above it allow interaction.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace sl {

class RectTransform;
class Graphic;

// What a control shows: at rest, under the pointer, held down, or not available.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// How each state changes the colour of a control's target graphic: lighter under the pointer,
// darker while held, faded when not available.
struct StateColors {
    float hoverLighten = 0.12f;
    float pressedDarken = 0.2f;
    float disabledAlpha = 0.4f;
};

class Selectable : public Behaviour {
    SL_COMPONENT(Selectable, Behaviour)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    StateColors stateColors;
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    // `c` as the target graphic shows it in the current state.
    Color Shown(Color c) const;
    void Inspect(Inspector& in) override;
};

class Button : public Selectable, public IPointerClickHandler {
    SL_COMPONENT(Button, Selectable)
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData&) override;
    // A click as from the pointer (respects interactable).
    void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    SL_COMPONENT(Toggle, Selectable)
public:
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic; // the check mark, shown while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    void Apply(bool on, bool notify);
    bool isOn_ = false;
};

class ToggleGroup : public Component {
    SL_COMPONENT(ToggleGroup, Component)
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    std::vector<Toggle*> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
    SL_COMPONENT(Slider, Selectable)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Inspect(Inspector& in) override;

private:
    void Apply(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float value_ = 0;
};

class Scrollbar : public Selectable, public IDragHandler {
    SL_COMPONENT(Scrollbar, Selectable)
public:
    float size = 0.2f;
    bool vertical = true;
    Event<float> onValueChanged;
    float value() const { return value_; }
    void SetValue(float v);
    void OnDrag(const PointerEventData& e) override;
    void Inspect(Inspector& in) override;

private:
    float value_ = 0;
};

// A scrolled content rectangle inside a viewport. normalizedPosition runs 0 to 1 on each axis
// (y = 1 at the top).
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    SL_COMPONENT(ScrollRect, Behaviour)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> verticalScrollbar;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    Vector2 velocity;

    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override;
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    void MoveContent(Vector2 delta);
    Vector2 ScrollRange() const;
    bool dragging_ = false;
};

// A drop-down list of text options. A click opens the list; choosing an entry closes it.
class Dropdown : public Selectable, public IPointerClickHandler {
    SL_COMPONENT(Dropdown, Selectable)
public:
    std::vector<std::string> options;
    Ref<GameObject> captionText; // object with a Text showing the chosen option
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    bool expanded() const { return expanded_; }
    void Show() { expanded_ = true; }
    void Hide() { expanded_ = false; }
    // Picks entry `index` as the user does from the open list.
    void Choose(int index);
    void ClearOptions() { options.clear(); }
    void AddOptions(const std::vector<std::string>& more) { options.insert(options.end(), more.begin(), more.end()); }
    void RefreshShownValue();
    void OnPointerClick(const PointerEventData&) override;
    void Inspect(Inspector& in) override;

private:
    int value_ = 0;
    bool expanded_ = false;
};

} // namespace sl
