// "Content Bootstrap" (build index 1): the loading screen while the bundle manager reads every
// content archive already on the device.
#include "content/BundleManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Objects.h"

namespace starlume {

using namespace kit;

void BuildContentBootstrapScene(sl::Scene& scene) {
    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    sl::GameObject* canvas = RootCanvas(scene, "Canvas", 0);
    sl::GameObject* loading = Rect(scene, "Loading", canvas, {0, 0}, {600, 120});
    Caption(scene, loading, "Loading content", 32);
    sl::GameObject* bar = Rect(scene, "LoadingBar", loading, {0, -60}, {500, 16});
    auto* barImage = Picture(bar, sl::Color::Cyan(), false);
    sl::GameObject* percent = Rect(scene, "Percent", loading, {0, -90}, {200, 30});
    auto* bundles = Child(scene, "BundleManager", nullptr)->AddComponent<BundleManager>();
    bundles->loadingObject = loading;
    bundles->loadingBar = barImage;
    bundles->loadingPercentText = percent->AddComponent<sl::Text>();
}

} // namespace starlume
