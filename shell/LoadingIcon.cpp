#include "shell/LoadingIcon.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace starlume::Korvin {
namespace {
LoadingIcon*& Slot() { return sl::WorldLocal<LoadingIcon, LoadingIcon*>(); }
} // namespace

LoadingIcon* LoadingIcon::instance() { return Slot(); }

void LoadingIcon::Awake() {
    if (isInstance) Slot() = this;
}

void LoadingIcon::OnDestroy() {
    if (Slot() == this) Slot() = nullptr;
}

void LoadingIcon::Start() {
    // Routines die while the spinner is hidden, so the rounds repeat through delayed calls.
    started_ = true;
    Animate();
    gameObject()->SetActive(isStartActive);
}

void LoadingIcon::OnEnable() {
    if (started_ && !animating_) Animate();
}

void LoadingIcon::Animate() {
    // A hidden spinner stops its rounds (they would make tweens every period for nothing) and
    // takes them up again when it shows.
    animating_ = gameObject()->activeInHierarchy();
    if (!animating_) return;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        sl::GameObject* circle = circles[i].get();
        if (!circle) continue;
        const float delay = delaySpeed * static_cast<float>(i);
        sl::tween::Scale(circle->transform(), 1.8f, bloopSpeed)
            ->SetLoops(2)
            ->SetDelay(delay)
            ->SetEase(sl::Ease::OutCirc);
        if (auto* image = circle->GetComponent<sl::Image>())
            sl::tween::Color(image, sl::Color::Cyan(), bloopSpeed)->SetLoops(2, sl::LoopType::Yoyo)->SetDelay(delay);
    }
    const float period = delaySpeed * static_cast<float>(circles.size());
    if (period <= 0) return;
    sl::Ref<LoadingIcon> self = this;
    sl::tween::DelayedCall(period, [self] {
        if (LoadingIcon* icon = self.get()) icon->Animate();
    });
}

void LoadingIcon::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isInstance, circles, delaySpeed, bloopSpeed, isStartActive);
}

} // namespace starlume::Korvin
