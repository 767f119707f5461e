#include "shell/MainMenuExpandCollapse.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace starlume {

void MainMenuExpandCollapse::Start() {
    rect = gameObject()->rectTransform();
    if (expHeight == 0 && rect) expHeight = rect->sizeDelta().y;
    if (!isExpanded) OnCollapse();
}

void MainMenuExpandCollapse::OnExpand() {
    if (!rect) rect = gameObject()->rectTransform();
    if (rect) {
        sl::tween::Kill(rect.get());
        sl::tween::SizeDelta(rect.get(), {width, expHeight}, kDuration);
    }
    isExpanded = true;
    if (sl::Image* overlay = blackOverlay.get()) {
        sl::tween::Kill(overlay->transform());
        sl::tween::Kill(overlay);
        overlay->transform()->SetLocalScale({1, 1, 1});
        sl::tween::Fade(overlay, 1, kDuration);
    }
}

void MainMenuExpandCollapse::OnCollapse() {
    if (!rect) rect = gameObject()->rectTransform();
    if (rect) {
        sl::tween::Kill(rect.get());
        sl::tween::SizeDelta(rect.get(), {width, initHeight}, kDuration);
    }
    isExpanded = false;
    if (sl::Image* overlay = blackOverlay.get()) {
        sl::tween::Kill(overlay);
        sl::tween::Fade(overlay, 0, kDuration);
        sl::Ref<sl::Image> ref = overlay;
        sl::tween::DelayedCall(0.5f, [ref] {
            if (sl::Image* o = ref.get()) o->transform()->SetLocalScale({0, 0, 0});
        });
    }
    if (auto* scroll = GetComponent<sl::ScrollRect>()) scroll->SetVerticalNormalizedPosition(0);
}

void MainMenuExpandCollapse::OnChangeSize() {
    if (isExpanded) OnCollapse();
    else OnExpand();
}

void MainMenuExpandCollapse::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, initHeight, expHeight, width, blackOverlay, rect, isExpanded);
}

} // namespace starlume
