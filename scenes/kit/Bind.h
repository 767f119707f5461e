#pragma once
// Binding a control's event to a component: the handler holds the component through sl::Ref, so
// once the component is destroyed the control's event reaches nothing. `fn` is a member function
// of the component (&AlertBox::OnConfirm) or anything called as fn(component, event values...).
//
//     kit::OnClick(confirm, box, &Korvin::AlertBox::OnConfirm);
//     kit::Bind(slider->onValueChanged, bar, [](TrackerAudioPlayer& b, float) { b.OnScrubberMove(); });
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace starlume::kit {

template <class T, class Fn, class... Args> void Bind(sl::Event<Args...>& event, T* target, Fn fn) {
    event.Add([ref = sl::Ref<T>(target), fn = std::move(fn)](Args... args) {
        if (T* t = ref.get()) std::invoke(fn, *t, args...);
    });
}

template <class T, class Fn> void OnClick(sl::Button* button, T* target, Fn fn) {
    Bind(button->onClick, target, std::move(fn));
}

} // namespace starlume::kit
