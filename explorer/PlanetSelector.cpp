/*
 * HandleTap remembers the tapped toggle and restarts the timer, and Update forgets it once the
 * window has passed, so only a repeat on the same toggle reaches Focus.
 */
#include "explorer/PlanetSelector.h"

#include "engine/core/Fields.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"

namespace starlume {

void PlanetSelector::Update() {
    if (!toggle) return;
    timer += sl::World::Get().time.deltaTime;
    if (timer >= kDoubleTapWindow) {
        toggle = nullptr;
        timer = 0;
    }
}

void PlanetSelector::HandleTap(sl::Toggle* curToggle) {
    // The planet comes from index, not from the toggle, so GetIndex has to run first.
    if (curToggle && toggle.get() == curToggle && timer < kDoubleTapWindow)
        if (CamController* controller = cc.get())
            if (sl::Transform* planet = controller->PlanetAt(index)) controller->Focus(planet);
    toggle = sl::Ref<sl::Toggle>(curToggle);
    timer = 0;
}

void PlanetSelector::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cc, index, timer, toggle);
}

} // namespace starlume
