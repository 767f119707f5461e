#include "ar/cutaway/BloopOnEnable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {

void BloopOnEnable::OnEnable() {
    if (initScale == sl::Vector3{}) initScale = transform()->localScale();
    transform()->SetLocalScale(initScale);
    sl::tween::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

void BloopOnEnable::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, initScale);
}

} // namespace starlume
