// The stand-in of every scene whose own builder is still to come: a camera and the scene's name
// as a title, so that the mode switch can load, show and unload it like any other.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Objects.h"

namespace starlume {

using namespace kit;

void BuildStandInScene(sl::Scene& scene) {
    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    cam->transform()->SetLocalPosition({0, 0, -10});
    sl::GameObject* canvas = RootCanvas(scene, "Canvas", 0);
    Label(scene, "Title", canvas, {0, 0}, {900, 100}, scene.name(), 48);
}

} // namespace starlume
