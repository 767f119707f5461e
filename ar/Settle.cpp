#include "ar/Settle.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"

namespace starlume {
namespace {
bool HasTweens(const void* target) { return sl::World::Get().tweens().CountOf(target) > 0; }
} // namespace

void FadeToward(sl::Image* image, float end, float duration) {
    if (!Settled(image->color.a, end, kAlphaTolerance)) {
        sl::tween::Fade(image, end, duration);
        return;
    }
    if (HasTweens(image)) sl::tween::Kill(image);
    image->color.a = end;
}

void ScaleToward(sl::Transform* t, float end, float duration) {
    sl::Vector3 s = t->localScale();
    if (!Settled(s.x, end, kScaleTolerance) || !Settled(s.y, end, kScaleTolerance) ||
        !Settled(s.z, end, kScaleTolerance)) {
        sl::tween::Scale(t, end, duration);
        return;
    }
    if (HasTweens(t)) sl::tween::Kill(t);
    if (s.x != end || s.y != end || s.z != end) t->SetLocalScale({end, end, end});
}

void SizeToward(sl::RectTransform* r, sl::Vector2 end, float duration) {
    sl::Vector2 s = r->sizeDelta();
    if (!Settled(s.x, end.x, kSizeTolerance) || !Settled(s.y, end.y, kSizeTolerance)) {
        sl::tween::SizeDelta(r, end, duration);
        return;
    }
    if (HasTweens(r)) sl::tween::Kill(r);
    if (s.x != end.x || s.y != end.y) r->SetSizeDelta(end);
}

} // namespace starlume
