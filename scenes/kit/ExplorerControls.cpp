#include "scenes/kit/ExplorerControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "explorer/navigators/SoundBar.h"
#include "scenes/kit/Objects.h"

namespace starlume::kit {
namespace {

constexpr float kDialScale = 0.42f;
constexpr float kRingSize = 1065; // the band of the ring sprite runs through the knob's radius

sl::Image* Ring(sl::Scene& scene, sl::GameObject* frame, const char* part, sl::Color color, float amount) {
    sl::GameObject* go = Rect(scene, part, frame, {0, 0}, {kRingSize, kRingSize});
    auto* image = go->AddComponent<sl::Image>();
    image->sprite = "builtin:ring";
    image->type = sl::ImageType::Filled;
    image->fillMethod = sl::FillMethod::Radial360;
    image->fillOrigin = 3; // from the left, clockwise up to the top
    image->fillClockwise = true;
    image->fillAmount = amount;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

} // namespace

sl::GameObject* FadeGroup(sl::Scene& scene, const std::string& name, sl::GameObject* parent) {
    sl::GameObject* go = Rect(scene, name, parent);
    go->rectTransform()->Stretch();
    go->AddComponent<sl::CanvasGroup>();
    return go;
}

QuarterDial BuildQuarterDial(sl::Scene& scene, sl::GameObject* parent, const std::string& name,
                             const std::string& title, sl::Color accent) {
    QuarterDial dial;
    // The dials keep to the screen's corner whatever its shape.
    dial.frame = Rect(scene, name + " Dial", parent);
    dial.frame->rectTransform()->SetAnchors({1, 0}, {1, 0});
    dial.frame->rectTransform()->SetSizeDelta({1000, 1000});
    dial.frame->rectTransform()->SetAnchoredPosition({-40, 44});
    dial.frame->transform()->SetLocalScale({kDialScale, kDialScale, 1});
    Ring(scene, dial.frame, "Track", {1, 1, 1, 0.16f}, 0.25f);
    dial.fill = Ring(scene, dial.frame, "Fill", {accent.r, accent.g, accent.b, 0.85f}, 0);
    sl::Text* caption = Label(scene, "Title", dial.frame, {-300, 120}, {520, 90}, title, 52);
    caption->color = sl::Color(1, 1, 1, 0.85f);
    dial.head = Rect(scene, "Head", dial.frame, {-490, 0}, {120, 120});
    auto* knob = dial.head->AddComponent<sl::Image>();
    knob->sprite = "builtin:circle";
    knob->color = sl::Color::White();
    return dial;
}

sl::Image* SnappedKnob(sl::Scene& scene, const QuarterDial& dial) {
    dial.head->GetComponent<sl::Image>()->color = sl::Color(1, 1, 1, 0.01f);
    auto* knob = Rect(scene, "Knob", dial.frame, {-490, 0}, {120, 120})->AddComponent<sl::Image>();
    knob->sprite = "builtin:circle";
    knob->raycastTarget = false;
    return knob;
}

SoundBar* BuildSeekBar(sl::Scene& scene, sl::GameObject* row, sl::Button* play, const SeekBarLook& look) {
    Picture(Rect(scene, "Track", row, {look.left + look.width / 2, 0}, {look.width, look.thickness}), look.track,
            false);
    sl::GameObject* bar = Rect(scene, "Seek Bar", row, {0, 0}, {look.width, look.thickness});
    bar->rectTransform()->SetPivot({0, 0.5f});
    bar->rectTransform()->SetAnchoredPosition({look.left, 0});
    auto* seek = bar->AddComponent<sl::Image>();
    seek->color = look.fill;
    seek->type = sl::ImageType::Filled;
    seek->fillMethod = sl::FillMethod::Horizontal;
    seek->fillAmount = 0;
    // A taller touch area over the thin bar.
    sl::GameObject* grip = Rect(scene, "Grip", bar, {0, 0}, {look.width, 36});
    Pin(grip, Edge::Left);
    Picture(grip, sl::Color::Clear(), true);
    auto* soundBar = bar->AddComponent<SoundBar>();
    soundBar->image_seekBar = sl::Ref<sl::Image>(seek);
    soundBar->btn_playPause = sl::Ref<sl::Image>(play->gameObject()->GetComponent<sl::Image>());
    soundBar->text_playPause = sl::Ref<sl::Text>(play->gameObject()->GetComponentInChildren<sl::Text>());
    soundBar->sprite_play = soundBar->sprite_pause = "";
    return soundBar;
}

} // namespace starlume::kit
