// The title scene (build index 0): the logo, the main button that starts the application once the
// camera permission is answered, and the fades of the black and overlay images.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/SceneBuilders.h"
#include "shell/TimerScript.h"

namespace starlume {
namespace {

sl::GameObject* Ui(sl::Scene& scene, const char* name, sl::GameObject* parent, sl::Vector2 at, sl::Vector2 size) {
    sl::GameObject* go = sl::GameObject::CreateIn(scene, name, parent->transform(), true);
    go->rectTransform()->SetAnchoredPosition(at);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

sl::Text* Words(sl::GameObject* go, const char* text, int size) {
    auto* t = go->AddComponent<sl::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = sl::TextAnchor::MiddleCenter;
    return t;
}

} // namespace

void BuildTitleScene(sl::Scene& scene) {
    sl::GameObject* cam = sl::GameObject::CreateIn(scene, "Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<sl::Camera>()->clearFlags = sl::CameraClearFlags::SolidColor;
    cam->transform()->SetLocalPosition({0, 0, -10});

    sl::GameObject* canvasObj = sl::GameObject::CreateIn(scene, "Canvas", nullptr, true);
    canvasObj->AddComponent<sl::Canvas>();
    auto* timer = sl::GameObject::CreateIn(scene, "TimerScript")->AddComponent<TimerScript>();

    sl::GameObject* logo = Ui(scene, "Title", canvasObj, {0, 120}, {800, 160});
    Words(logo, "Starlume", 96);
    timer->logo = logo;
    Words(Ui(scene, "Subtitle", canvasObj, {0, 20}, {800, 60}), "Astronomy cards", 32);

    sl::GameObject* main = Ui(scene, "MainButton", canvasObj, {0, -140}, {360, 90});
    auto* face = main->AddComponent<sl::Image>();
    face->color = {0.48f, 0.67f, 1.f, 1.f};
    auto* button = main->AddComponent<sl::Button>();
    button->targetGraphic = face;
    sl::Ref<TimerScript> timerRef = timer;
    button->onClick.Add([timerRef] {
        if (TimerScript* t = timerRef.get()) t->OpenOrClose();
    });
    timer->mainButton = button;
    sl::GameObject* tap = Ui(scene, "TapText", main, {0, 0}, {360, 90});
    Words(tap, "Tap to start", 32);
    timer->tapText = tap;

    // Full-screen fades over everything; they never take taps.
    for (const char* name : {"Overlay", "Black"}) {
        auto* image = Ui(scene, name, canvasObj, {0, 0}, {1280, 720})->AddComponent<sl::Image>();
        image->color = {0, 0, 0, 1};
        image->raycastTarget = false;
        (std::string_view(name) == "Black" ? timer->black : timer->overlayImage) = image;
    }
}

} // namespace starlume
