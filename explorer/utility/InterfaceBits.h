#pragma once
// Small interface components. GenericButtonBloop: its buttons pop in one after another each time
// it is enabled. ImageScroller: its strip scrolls left without end. InputFieldResizer: while the
// alert box is open its input field's own drawing and its "Text" child are hidden (the object
// itself stays active, so that it comes back when the box closes). SliderValueToText: a slider's
// value in its shortest form with two decimals at most.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace starlume {

class GenericButtonBloop : public sl::Behaviour {
    SL_COMPONENT(GenericButtonBloop, sl::Behaviour)
public:
    std::vector<sl::Ref<sl::GameObject>> arrayObjects;
    float interval = 0.05f;
    void OnEnable() override;
    void Inspect(sl::Inspector& in) override;
};

class ImageScroller : public sl::Behaviour {
    SL_COMPONENT(ImageScroller, sl::Behaviour)
public:
    static constexpr float kEndX = -186.66f, kSeconds = 20;
    void Start() override;
};

class InputFieldResizer : public sl::Behaviour {
    SL_COMPONENT(InputFieldResizer, sl::Behaviour)
public:
    sl::Ref<sl::GameObject> thisText;
    void Start() override;
    void FixedUpdate() override;
    void Inspect(sl::Inspector& in) override;
};

class SliderValueToText : public sl::Behaviour {
    SL_COMPONENT(SliderValueToText, sl::Behaviour)
public:
    sl::Ref<sl::Text> text;
    // 0.499 gives "0.5", 2 gives "2", 0.125 gives "0.12" (halves to even).
    static std::string Format(float value);
    void SetText(const sl::Slider& slider);
    void Inspect(sl::Inspector& in) override;
};

} // namespace starlume
