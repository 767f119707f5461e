#include "ar/SunInstructions.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace starlume {

void SunInstructions::OnEnable() {
    sl::Image* image = instructionImage.get();
    if (!image) return;
    sl::tween::Kill(image->transform());
    image->transform()->SetLocalScale({0, 0, 0});
    sl::tween::Scale(image->transform(), 1.f, 0.3f)->SetDelay(0.3f);
}

void SunInstructions::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, instructionImage);
}

} // namespace starlume
