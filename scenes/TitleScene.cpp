// The title scene (build index 0): the logo, the main button that starts the application once the
// camera permission is answered, and the fades of the black and overlay images.
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/Bind.h"
#include "scenes/kit/Objects.h"
#include "shell/TimerScript.h"

namespace starlume {

using namespace kit;

void BuildTitleScene(sl::Scene& scene) {
    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    cam->SetTag("MainCamera");
    cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    cam->transform()->SetLocalPosition({0, 0, -10});

    sl::GameObject* canvasObj = Rect(scene, "Canvas", nullptr);
    canvasObj->AddComponent<sl::Canvas>();
    auto* timer = Child(scene, "TimerScript", nullptr)->AddComponent<TimerScript>();

    sl::GameObject* logo = Rect(scene, "Title", canvasObj, {0, 120}, {800, 160});
    Words(logo, "Starlume", 96);
    timer->logo = logo;
    Label(scene, "Subtitle", canvasObj, {0, 20}, {800, 60}, "Astronomy cards", 32);

    sl::GameObject* main = Rect(scene, "MainButton", canvasObj, {0, -140}, {360, 90});
    auto* face = main->AddComponent<sl::Image>();
    face->color = {0.48f, 0.67f, 1.f, 1.f};
    auto* button = main->AddComponent<sl::Button>();
    button->targetGraphic = face;
    OnClick(button, timer, &TimerScript::OpenOrClose);
    timer->mainButton = button;
    timer->tapText = Label(scene, "TapText", main, {0, 0}, {360, 90}, "Tap to start", 32)->gameObject();

    // Full-screen fades over everything; they never take taps.
    for (const char* name : {"Overlay", "Black"}) {
        sl::Image* image = Picture(Rect(scene, name, canvasObj, {0, 0}, {1280, 720}), {0, 0, 0, 1}, false);
        (std::string_view(name) == "Black" ? timer->black : timer->overlayImage) = image;
    }
}

} // namespace starlume
