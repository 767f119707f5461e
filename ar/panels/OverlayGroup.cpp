#include "ar/panels/OverlayGroup.h"

#include "audio/UiAudioManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

void OverlayGroup::Start() { Choose(0); }

void OverlayGroup::Choose(int tabIndex) {
    for (const auto& window : tabWindows)
        if (window) window->SetActive(false);
    const bool known = tabIndex >= 0 && static_cast<std::size_t>(tabIndex) < tabWindows.size();
    if (known && tabWindows[static_cast<std::size_t>(tabIndex)])
        tabWindows[static_cast<std::size_t>(tabIndex)]->SetActive(true);
    for (std::size_t i = 0; i < tabButton.size(); ++i) {
        sl::Toggle* button = tabButton[i].get();
        if (!button) continue;
        auto* rect = button->gameObject()->rectTransform();
        if (static_cast<int>(i) == tabIndex && rect) sl::tween::Kill(rect);
        button->interactable = static_cast<int>(i) != tabIndex;
        if (rect) rect->SetSizeDelta(static_cast<int>(i) == tabIndex ? kChosenTabSize : kTabSize);
    }
}

void OverlayGroup::OnClickTab(int tabIndex) {
    Choose(tabIndex);
    UiAudioManager::Play(7);
}

void OverlayGroup::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, tabWindows, tabButton);
}

} // namespace starlume
