#include "ar/PlanetAutorotate.h"

#include "engine/core/GameObject.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

void PlanetAutorotate::FixedUpdate() {
    if (sl::GameObject* cam = tracking::TrackingKit::Instance().arCamera.get())
        transform()->SetRotation(cam->transform()->rotation());
}

} // namespace starlume
