// The title scene (build index 0): a camera and the title.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneBuilders.h"

namespace starlume {

void BuildTitleScene(sl::Scene& scene) {
    sl::GameObject* cam = sl::GameObject::CreateIn(scene, "Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    cam->transform()->SetLocalPosition({0, 0, -10});

    sl::GameObject* canvasObj = sl::GameObject::CreateIn(scene, "Canvas", nullptr, true);
    canvasObj->AddComponent<sl::Canvas>();
    sl::GameObject* title = sl::GameObject::CreateIn(scene, "Title", canvasObj->transform(), true);
    auto* rt = title->rectTransform();
    rt->SetSizeDelta({800, 120});
    auto* text = title->AddComponent<sl::Text>();
    text->text = "Starlume";
    text->fontSize = 72;
    text->alignment = sl::TextAnchor::MiddleCenter;
}

} // namespace starlume
