#include "ar/panels/PanelLookat.h"

#include "ar/CardSceneLinks.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

// The stars explorer's main camera is not built yet; a stars panel takes the scene's camera
// tagged "MainCamera" until it is.
void PanelLookat::Start() {
    if (isStars && !vrCam)
        if (sl::Camera* main = sl::Camera::main()) vrCam = main->gameObject();
}

void PanelLookat::LateUpdate() {
    sl::GameObject* camera = cam.get();
    if (!camera && isStars) camera = vrCam.get();
    if (!camera) camera = CardSceneLinks::Shared().vrCameraObject.get();
    if (!camera) return;
    sl::Transform* c = camera->transform();
    transform()->LookAt(transform()->position() + c->forward(), c->up());
}

void PanelLookat::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cam, vrCam, isStars);
}

void PanelLookatFixed::Start() { cam = CardSceneLinks::Shared().vrCameraObject; }

void PanelLookatFixed::LateUpdate() {
    sl::GameObject* arCamera = tracking::TrackingKit::Instance().arCamera.get();
    if (arCamera) transform()->LookAt(arCamera->transform()->position());
}

void PanelLookatFixed::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, cam);
}

} // namespace starlume
