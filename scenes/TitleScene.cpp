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
#include "scenes/kit/Style.h"

#include "shell/TimerScript.h"

namespace starlume {

using namespace kit;

void BuildTitleScene(sl::Scene& scene) {
    const Style& style = TheStyle();
    sl::GameObject* cam = Child(scene, "Main Camera", nullptr);
    cam->SetTag("MainCamera");
    cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    cam->transform()->SetLocalPosition({0, 0, -10});

    sl::GameObject* canvasObj = RootCanvas(scene, "Canvas", 0);
    auto* timer = Child(scene, "TimerScript", nullptr)->AddComponent<TimerScript>();

    sl::GameObject* ring = Rect(scene, "Ring", canvasObj, {0, 150}, {120, 120});
    Picture(ring, style.palette.accent, false)->sprite = "builtin:ring";
    sl::GameObject* logo = Rect(scene, "Title", canvasObj, {0, 30}, {800, 120});
    Words(logo, "Starlume", 88)->bold = true;
    timer->logo = logo;
    Label(scene, "Subtitle", canvasObj, {0, -50}, {800, 50}, "Astronomy cards", style.type.heading)->color =
        style.palette.inkMuted;

    sl::Button* button = PushButton(scene, "MainButton", canvasObj, {0, -160}, {320, 72}, "", style.palette.accent);
    OnClick(button, timer, &TimerScript::OpenOrClose);
    timer->mainButton = button;
    sl::Text* tap = Label(scene, "TapText", button->gameObject(), {0, 0}, {320, 72}, "Tap to start", 30);
    tap->contrastWith = button->targetGraphic;
    timer->tapText = tap->gameObject();

    // Full-screen fades over everything; they never take taps.
    for (const char* name : {"Overlay", "Black"}) {
        sl::GameObject* cover = Rect(scene, name, canvasObj);
        Fill(cover);
        sl::Image* image = Picture(cover, {0, 0, 0, 1}, false);
        (std::string_view(name) == "Black" ? timer->black : timer->overlayImage) = image;
    }
}

} // namespace starlume
