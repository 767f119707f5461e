#include "ar/cutaway/AtmosphereAnimation.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace starlume {

void AtmosphereAnimation::Awake() {
    if (sl::Image* arrows = arrowsParent.get())
        if (sl::RectTransform* rect = arrows->gameObject()->rectTransform()) arrowWidth = rect->sizeDelta().x;
}

void AtmosphereAnimation::OnEnable() {
    if (!isActivated) {
        isActivated = true;
        barWidths.assign(bars.size(), 0.f);
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (sl::Image* bar = bars[i].get())
                if (sl::RectTransform* rect = bar->gameObject()->rectTransform()) barWidths[i] = rect->sizeDelta().x;
    }
    for (auto& ref : bars)
        if (sl::Image* bar = ref.get())
            if (sl::RectTransform* rect = bar->gameObject()->rectTransform()) {
                sl::tween::Kill(rect);
                rect->SetSizeDelta({0, kBarHeight});
            }
    StartRoutine("IEAnimateBars", IEAnimateBars());
}

sl::Routine AtmosphereAnimation::IEAnimateBars() {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        sl::Image* bar = bars[i].get();
        sl::RectTransform* rect = bar ? bar->gameObject()->rectTransform() : nullptr;
        if (!rect) continue;
        const float width = i < barWidths.size() ? barWidths[i] : 0.f;
        const float seconds = i < percentages.size() ? percentages[i] : 0.f;
        sl::tween::SizeDelta(rect, {width, kBarHeight}, seconds)->SetEase(sl::Ease::Linear);
    }
    sl::RectTransform* arrows = arrowsParent.get() ? arrowsParent->gameObject()->rectTransform() : nullptr;
    if (!arrows) co_return;
    sl::tween::Kill(arrows);
    arrows->SetSizeDelta({arrowWidth, 0});
    sl::tween::SizeDelta(arrows, {arrowWidth, kArrowHeight}, 0.3f)->SetEase(sl::Ease::Linear)->SetDelay(arrowDelay);
}

void AtmosphereAnimation::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, bars, barWidths, percentages, arrowsParent, arrowDelay, arrowWidth, isActivated);
}

} // namespace starlume
