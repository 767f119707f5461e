/*
 * Orbits and zooms a camera rig about the body that a derived controller supplies, and runs its
 * narration and panels. The slider holds the zoom: wheel, pinch, dial and zoom button write to it,
 * HandleSlider turns its value into a place for the zoom target, and Update glides the camera
 * there. Drags only add momentum, which Update spends on turning the rig. GetRayHit has to run
 * before GetZoomDistance, whose limits are measured from rayHitPoint.
 */
#include "explorer/bodies/BodyViewer.h"
#include "explorer/InterfaceFold.h"

#include <algorithm>
#include <cmath>

#include "audio/UniversalBGM.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "explorer/navigators/SoundBar.h"
#include "shell/ArvrManager.h"

namespace starlume {

void BodyViewer::Awake() {
    if (UniversalBGM* bgm = UniversalBGM::instance(); bgm && bgm->audioSourceVO) audioSource_vo = bgm->audioSourceVO;
    if (camera_main && camera_main->childCount() > 1) zoomTarget = sl::Ref<sl::Transform>(camera_main->GetChild(1));
}

sl::Transform* BodyViewer::Camera() const {
    sl::Transform* rig = camera_main.get();
    return rig && rig->childCount() > 0 ? rig->GetChild(0) : nullptr;
}

void BodyViewer::Update() {
    const float dt = sl::World::Get().time.deltaTime;
    const sl::Input& input = sl::World::Get().input();
    // A positive wheel delta lowers the slider, which means a greater distance.
    if (sl::Slider* s = slider.get(); s && input.mouseScrollDelta() != 0)
        s->SetValue(std::clamp(s->value() - 4 * input.mouseScrollDelta(), s->minValue, s->maxValue));
    CheckPinch();
    // At zoomFollow 3 a frame of 0.02 s covers 6% of the remaining way; the cap at 1 keeps a long
    // frame from passing the target.
    if (sl::Transform* cam = Camera(); cam && zoomTarget && zoomFollow > 0)
        cam->SetPosition(sl::Vector3::Lerp(cam->position(), zoomTarget->position(), std::min(dt * zoomFollow, 1.f)));
    sl::Transform* rig = camera_main.get();
    if (!rig || (dragX == 0 && dragY == 0)) return;
    const sl::Vector3 centre = OrbitCentre();
    rig->RotateAround(centre, rig->up(), dragX * turnWeight);
    rig->RotateAround(centre, -rig->right(), dragY * turnWeight);
    dragX = std::lerp(dragX, 0.f, std::min(dt, 1.f));
    dragY = std::lerp(dragY, 0.f, std::min(dt, 1.f));
    // Decay by a share of the rest only approaches 0, so the remnant is snapped to let the early
    // return above end the turning and its ray casts.
    if (std::fabs(dragX) < 1e-4f) dragX = 0;
    if (std::fabs(dragY) < 1e-4f) dragY = 0;
    // The rig now faces another part of the surface, so the point that zoom distances start from
    // is taken anew.
    GetRayHit();
}

void BodyViewer::CheckDrag(sl::Vector2 pointerDelta) {
    if (!isObjectInFocus) return;
    const float dt = sl::World::Get().time.deltaTime;
    dragX += pointerDelta.x * dragWeight * dt;
    dragY += pointerDelta.y * dragWeight * dt;
}

void BodyViewer::CheckPinch() {
    sl::Slider* s = slider.get();
    if (!s) return;
    if (const float spread = PinchSpread(); spread != 0)
        s->SetValue(std::clamp(s->value() + spread * pinchWeight, s->minValue, s->maxValue));
}

// A ratio of 0.8 gives (1.25 - 1) * 0.25 = 0.0625, or 9.375 slider units at a pinchWeight of 150.
// A ratio of 0 or less yields 0, which also keeps the division valid.
float BodyViewer::PinchSpread() {
    const float ratio = sl::World::Get().input().pinchRatio(); // previous spread over current
    if (ratio == 1 || ratio <= 0) return 0;
    // The change of the fingers' distance as a share of the screen, the spread taken as a quarter
    // of it: positive when they move apart.
    return (1 / ratio - 1) * 0.25f;
}

// Mirrors the value within its range to get a distance: with limits 5 and 20, a value of 15
// becomes 20 - 15 + 5 = 10.
void BodyViewer::HandleSlider(float val) {
    sl::Slider* s = slider.get();
    sl::Transform* rig = camera_main.get();
    if (!isSliderChangeAllowed || !s || !rig || !zoomTarget) return;
    PlaceZoomTarget(std::clamp(s->maxValue - val + s->minValue, s->minValue, s->maxValue));
    // While the dial is held it is the source of the value, so it is not written back under the
    // finger.
    if (QuarterRadialSlider* head = button_sliderHead.get(); head && !head->isPointerDown)
        head->Set(1 - s->normalizedValue());
}

void BodyViewer::PlaceZoomTarget(float distance) {
    if (camera_main && zoomTarget) zoomTarget->SetPosition(rayHitPoint - camera_main->forward() * distance);
}

void BodyViewer::HandleSliderHead() {
    const QuarterRadialSlider* head = button_sliderHead.get();
    // The dial covers a quarter circle, so a fill of 0.25 is the slider's full range.
    if (sl::Slider* s = slider.get(); s && head && head->img_fill)
        s->SetNormalizedValue(4 * head->img_fill->fillAmount);
}

void BodyViewer::HandleButton_Zoom(float val) {
    if (sl::Slider* s = slider.get()) s->SetNormalizedValue(val);
}

void BodyViewer::HandleButton_PlayVO() { PlayAudio(audioSource_vo.get(), CurrentClip()); }

// A part-played source resumes the clip it already holds, and `clip` is then ignored.
void BodyViewer::PlayAudio(sl::AudioSource* source, const sl::AudioClipPtr& clip) {
    if (!source) return;
    if (source->isPlaying()) {
        source->Pause();
    } else if (source->time() > 0 && source->clip) {
        // The position is read before Play and put back after it, so resuming does not depend on
        // where Play starts.
        const double at = source->time();
        source->Play();
        source->SetTime(at);
    } else if (clip) {
        source->clip = clip;
        source->Play();
    }
}

// Untagged colliders are passed over; among several tagged hits the last in the list wins, and
// with none the previous point stays.
void BodyViewer::GetRayHit() {
    sl::Transform* rig = camera_main.get();
    if (!rig) return;
    hits_ = sl::physics::RaycastAll(sl::Ray{rig->position(), rig->forward()}, 1000);
    for (const sl::RaycastHit& hit : hits_)
        if (hit.collider && hit.collider->gameObject()->CompareTag("PlanetRadiusCollider")) rayHitPoint = hit.point;
}

// A distance of 10 gives limits 5 and 20 and a value of 15, which HandleSlider maps back to 10, so
// arriving does not itself change the zoom.
void BodyViewer::GetZoomDistance() {
    sl::Slider* s = slider.get();
    sl::Transform* rig = camera_main.get();
    if (!s || !rig) return;
    bodyDistance = sl::Vector3::Distance(rig->position(), rayHitPoint);
    // HandleSlider ignores calls while this is false, so no target is placed from one new limit
    // and one old.
    isSliderChangeAllowed = false;
    s->minValue = bodyDistance * 0.5f;
    s->maxValue = bodyDistance * 2;
    isSliderChangeAllowed = true;
    s->SetValue(std::clamp(s->maxValue - bodyDistance + s->minValue, s->minValue, s->maxValue));
}

void BodyViewer::ShowDescription(bool show) {
    if (sl::GameObject* panel = descriptionPanel.get()) panel->SetActive(show);
}

void BodyViewer::HandleToggleGroup_InfoDisplay(bool) {
    ShowDescription(!toggle_infoOn || toggle_infoOn->isOn());
    CheckToggleAppearance(toggle_infoOn.get(), 0);
    CheckToggleAppearance(toggle_infoOff.get(), 0);
    CheckUI();
}

// A missing toggle counts as on, so scenes without one keep the group visible.
void BodyViewer::CheckUI() {
    const bool zoom = !toggle_zoom || toggle_zoom->isOn();
    CheckUIVisibility(canvas_slider.get(), zoom);
    CheckUIVisibility(canvas_zoom.get(), zoom);
    CheckUIVisibility(canvas_navigation.get(), !toggle_navigation || toggle_navigation->isOn());
    CheckUIVisibility(canvas_info.get(), true);
}

void BodyViewer::CheckUIVisibility(sl::CanvasGroup* group, bool show) {
    if (!group) return;
    group->alpha = show ? 1.f : 0.f;
    // Alpha alone would leave an invisible group still catching touches.
    group->interactable = group->blocksRaycasts = show;
}

void BodyViewer::CheckToggleAppearance(sl::Toggle* toggle, float minAlpha) {
    if (!toggle) return;
    sl::Graphic* g = toggle->targetGraphic ? toggle->targetGraphic.get() : toggle->GetComponent<sl::Graphic>();
    if (g) g->color.a = toggle->isOn() ? 1.f : minAlpha;
}

void BodyViewer::HandleToggle_UIDisplay(bool) { StartRoutine("IEUIToggle", IEUIToggle()); }

sl::Routine BodyViewer::IEUIToggle() {
    co_await sl::WaitSeconds(0.1);
    FoldInterface();
}

void BodyViewer::FoldInterface() {
    const bool folding = !isUIMinimized;
    FoldExplorerInterface(dialObjects, leftUIParent.get(), bottomUIParent.get(), folding);
    if (sl::GameObject* frame = frameUi.get()) frame->SetActive(!folding);
    isUIMinimized = folding;
}

void BodyViewer::LoadLevel(int levelIndex) {
    sl::SceneManager& scenes = sl::World::Get().scenes();
    const std::string name = scenes.NameOfBuildIndex(levelIndex);
    // An index without a scene name is ignored, leaving the current scene in place.
    if (name.empty()) return;
    if (ArvrManager* switcher = ArvrManager::instance()) switcher->loadScene(name);
    else scenes.LoadScene(name, sl::LoadSceneMode::Single);
}

void BodyViewer::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, camera_main, slider, img_fill, button_sliderHead, numberingText, text_description, soundBar,
              descriptionPanel, toggle_zoom, toggle_navigation, toggle_infoOn, toggle_infoOff, canvas_slider,
              canvas_zoom, canvas_navigation, canvas_info, dialObjects, leftUIParent, bottomUIParent, frameUi,
              dragWeight, pinchWeight, turnWeight, zoomFollow, audioSource_vo, zoomTarget, isObjectInFocus,
              isSliderChangeAllowed, isUIMinimized, dragX, dragY, bodyDistance, rayHitPoint);
}

} // namespace starlume
