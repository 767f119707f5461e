/*
 * Animates and formats small pieces of interface. The two animated components hand their motion to
 * tweens, while the input field polls the alert box each physics step and the slider text is
 * pushed in by calls to SetText.
 */
#include "explorer/utility/InterfaceBits.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "shell/AlertBox.h"

namespace starlume {

void GenericButtonBloop::OnEnable() {
    float delay = 0;
    for (const auto& go : arrayObjects) {
        if (!go) continue; // the delay grows for present entries only
        delay += interval;
        sl::Transform* t = go->transform();
        // A tween left from an earlier enable would go on changing the scale that is reset here.
        sl::tween::Kill(t);
        t->SetLocalScale(sl::Vector3::Zero());
        // At the default interval, three present entries start at 0.05, 0.10 and 0.15 seconds.
        sl::tween::Scale(t, 1.f, 0.15f)->SetDelay(delay);
    }
}

void GenericButtonBloop::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, arrayObjects, interval);
}

void ImageScroller::Start() {
    if (sl::RectTransform* rect = gameObject()->rectTransform())
        sl::tween::LocalMoveX(rect, kEndX, kSeconds)->SetEase(sl::Ease::Linear)->SetLoops(-1, sl::LoopType::Restart);
}

void InputFieldResizer::Start() {
    if (sl::Transform* child = transform()->Find("Text")) thisText = sl::Ref<sl::GameObject>(child->gameObject());
}

void InputFieldResizer::FixedUpdate() {
    const Korvin::AlertBox* alert = Korvin::AlertBox::Instance();
    // With no alert box the field counts as uncovered and stays visible.
    const bool open = alert && alert->isOpen();
    if (auto* face = GetComponent<sl::Graphic>()) face->SetEnabled(!open);
    if (thisText) thisText->SetActive(!open);
}

void InputFieldResizer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, thisText);
}

std::string SliderValueToText::Format(float value) {
    // Round to two decimals, halves to even (the default rounding mode), then drop trailing zeros.
    const double rounded = std::nearbyint(static_cast<double>(value) * 100) / 100;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the trimming, so "10.00" becomes "10" and not "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 rounds to negative zero, prints as "-0.00" and is trimmed to
    // "-0".
    return s == "-0" ? "0" : s;
}

void SliderValueToText::SetText(const sl::Slider& slider) {
    if (text) text->text = Format(slider.value());
}

void SliderValueToText::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, text);
}

} // namespace starlume
