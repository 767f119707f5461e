/*
 * Keeps an index into the images and glides the strip to the x that belongs to it.
 */
#include "explorer/utility/SwipeScript.h"

#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"

namespace starlume {

void SwipeScript::Start() { Glide(); }

void SwipeScript::Glide() {
    if (!panel) return;
    // Quick swipes would otherwise leave two glides pulling at the same x.
    sl::tween::Kill(panel.get());
    sl::tween::LocalMoveX(panel.get(), StripX(index), kGlideSeconds);
}

void SwipeScript::Swipe(float deltaPos) {
    // An empty set gives -1, so index 0 can't move either way.
    const int last = static_cast<int>(images.size()) - 1;
    int next = index;
    if (deltaPos < 0 && index < last) ++next;
    else if (deltaPos > 0 && index > 0) --next;
    if (next == index) return;
    index = next;
    Glide();
}

void SwipeScript::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, index, images, panel, spacing);
}

} // namespace starlume
