#include "shell/UIToggleAnimation.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace starlume {
namespace {
void Slide(sl::GameObject* icon, sl::GameObject* from, sl::GameObject* to) {
    if (!icon || !from || !to) return;
    sl::Transform* t = icon->transform();
    sl::tween::Kill(t);
    t->SetPosition(from->transform()->position());
    sl::tween::Move(t, to->transform()->position(), UIToggleAnimation::kSlideSeconds)->SetEase(sl::Ease::Linear);
}
} // namespace

void UIToggleAnimation::OnEnable() {
    if (!isOn) {
        Slide(hexIcon.get(), initPos.get(), endPos.get());
        return;
    }
    if (!firstRun) {
        sl::Image* frame = backFrame ? backFrame->GetComponent<sl::Image>() : nullptr;
        if (frame) frame->color = sl::Color::White();
        Slide(hexIcon.get(), endPos.get(), initPos.get());
        if (frame) {
            sl::Ref<sl::Image> ref = frame;
            sl::tween::DelayedCall(kSlideSeconds, [ref] {
                if (sl::Image* f = ref.get()) f->color = {1, 1, 1, 0};
            });
        }
    }
    firstRun = false;
}

void UIToggleAnimation::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, hexIcon, backFrame, initPos, endPos, isOn, firstRun);
}

} // namespace starlume
