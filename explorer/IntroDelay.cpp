#include "explorer/IntroDelay.h"

#include "engine/core/Fields.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"

namespace starlume {

void IntroDelay::Update() {
    introDelay += sl::World::Get().time.deltaTime;
    if (introDelay < kDelay) return;
    if (CamController* controller = cc.get()) controller->SetEnabled(true);
    SetEnabled(false);
}

void IntroDelay::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cc, introDelay);
}

} // namespace starlume
