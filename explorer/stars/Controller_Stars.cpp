/*
 * Flies the camera from one body to the next and keeps the panel, narration, numbering and zoom
 * slider in step with it. A choice comes in through SetSliderFocus, directly or by way of the
 * dial, and goes on to Focus, which makes the star current before it starts the CameraFocus
 * routine. That routine ends in Arrive, which sets the zoom and starts the narration. isNavigating
 * spans the flight, and Update holds the drag at zero for as long as it is set.
 */
#include "explorer/stars/Controller_Stars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "audio/UniversalBGM.h"
#include "catalogue/records/ListRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/world/World.h"
#include "explorer/bodies/NameMatch.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "explorer/stars/GenericSliderNavigator.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {
namespace {

Controller_Stars*& Slot() { return sl::WorldLocal<Controller_Stars, Controller_Stars*>(); }

// Works byte by byte. The cast to unsigned char matters because toupper is undefined for most
// negative values, which bytes above 127 become where char is signed.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

Controller_Stars* Controller_Stars::instance() { return Slot(); }

void Controller_Stars::Awake() {
    Slot() = this;
    BodyViewer::Awake();
    dragWeight = 2;
    turnWeight = 0.4f;
    zoomFollow = 5;
    // Worked out once here, so a later change of zoomMultiplier does not reach it; the default
    // 0.05 gives 10.
    pinchWeight = zoomMultiplier * 200;
}

void Controller_Stars::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken the slot keeps
    // it.
    if (Slot() == this) Slot() = nullptr;
}

// The solar-system variant sets its first body up in place, without a flight, so onFocus is not
// raised for it and isNavigating stays false. Other scenes go through Focus. With no stars nothing
// is set up, the tracking mode included.
void Controller_Stars::Start() {
    if (stars.empty()) return;
    if (isSolarSystem) {
        dragX = dragY = 0;
        if (zoomTarget) zoomTarget->SetLocalPosition(sl::Vector3::Zero());
        if (sl::Transform* cam = Camera()) cam->SetLocalPosition(sl::Vector3::Zero());
        curStar = stars.front();
        SetSidePanel();
        ShowOnly(curStar.get());
        StopAllRoutines();
        PlayAudio(audioSource_vo.get(), CurrentClip());
    } else {
        Focus(stars.front().get());
    }
    if (numberingText) numberingText->text = "1/" + std::to_string(stars.size());
    tracking::TrackingKit::Instance().SetTrackingMode(tracking::TrackingMode::HandheldAR);
}

sl::Vector3 Controller_Stars::OrbitCentre() const {
    return curStar ? curStar->transform()->position() : sl::Vector3::Zero();
}

void Controller_Stars::Update() {
    const sl::Input& input = sl::World::Get().input();
    if (!isNavigating) {
        if (input.GetKey("a")) dragX -= 0.5f;
        if (input.GetKey("d")) dragX += 0.5f;
        if (input.GetKey("w")) dragY += 0.5f;
        if (input.GetKey("s")) dragY -= 0.5f;
    }
    if (isNavigating) dragX = dragY = 0; // turning waits for the flight to end
    // Replaces the 5 from Awake before the base update runs, so the base sees 0 in the
    // solar-system scene.
    if (isSolarSystem) zoomFollow = 0;
    BodyViewer::Update();
}

// A distance of 39.8 becomes local z -39.8. Without a zoomTarget the base placement is used even
// when zoomAlongAxis is set.
void Controller_Stars::PlaceZoomTarget(float distance) {
    if (zoomAlongAxis && zoomTarget) zoomTarget->SetLocalPosition({0, 0, -distance});
    else BodyViewer::PlaceZoomTarget(distance);
}

// Compares by pointer, so passing null hides every star; empty slots are skipped.
void Controller_Stars::ShowOnly(const Star* s) {
    for (const auto& star : stars)
        if (star) star->gameObject()->SetActive(star.get() == s);
}

// Lasts only until the next ShowOnly, which Focus and Arrive both call.
void Controller_Stars::SetPlanetsVisbility(bool check) {
    for (const auto& star : stars)
        if (star) star->gameObject()->SetActive(check);
}

// The text record is found by the game object's name. When there is none, description and
// classification are blanked rather than left showing the previous star's; the name and the facts
// come from the star itself.
void Controller_Stars::SetSidePanel() {
    if (!curStar) return;
    const std::string& name = curStar->gameObject()->name();
    const StarData* entry = data_stars ? FindByName(data_stars->stars, name) : nullptr;
    if (sl::Text* t = text_starName.get()) t->text = name;
    if (sl::Text* t = text_description.get()) t->text = entry ? entry->description : std::string();
    if (sl::Text* t = text_classification.get()) t->text = entry ? Upper(entry->classification) : std::string();
    if (sl::Text* t = text_facts.get()) t->text = curStar->facts;
}

void Controller_Stars::Focus(Star* s) {
    if (!s) return;
    dragX = dragY = 0;
    if (zoomTarget) {
        // An earlier move still running would pull the same transform against the new one.
        sl::tween::Kill(zoomTarget.get());
        sl::tween::LocalMove(zoomTarget.get(), sl::Vector3::Zero(), 0.3f);
    }
    if (sl::Transform* cam = Camera()) cam->SetLocalPosition(sl::Vector3::Zero());
    // Set before SetSidePanel, which reads curStar, and before the flight, whose Arrive does too.
    curStar = sl::Ref<Star>(s);
    SetSidePanel();
    ShowOnly(s);
    onFocus.Raise(s->index);
    // A choice made in mid-flight ends the earlier flight here, so its Arrive does not run for the
    // new star too soon.
    StopAllRoutines();
    const sl::Vector3 target = s->cameraPoint ? s->cameraPoint->position() : s->transform()->position();
    StartRoutine("CameraFocus", CameraFocus(target));
}

// targetPos is taken by value because the routine outlives the call that started it. Without a
// camera it ends before isNavigating is set, so turning is not locked.
sl::Routine Controller_Stars::CameraFocus(sl::Vector3 targetPos) {
    sl::Transform* rig = camera_main.get();
    if (!rig) co_return;
    isNavigating = true;
    if (sl::AudioSource* vo = audioSource_vo.get()) vo->Stop();
    if (!zoomAlongAxis) {
        isObjectInFocus = false;
        rig->SetLocalRotation(sl::Quaternion::Identity());
    }
    if (!isSolarSystem) {
        // Only a rig at exactly local x 0 is moved out to -50 first; any other flies from where it
        // stands.
        if (!zoomAlongAxis && rig->localPosition().x == 0) rig->SetLocalPosition({-50, 0, 0});
        rig->SetLocalEulerAngles({0, 270, 0});
        sl::tween::Kill(rig);
        sl::tween::Rotate(rig, {0, 0, 0}, 1)->SetEase(sl::Ease::OutSine);
        sl::tween::Move(rig, targetPos, 1)->SetEase(sl::Ease::OutSine);
        // Must last as long as the two tweens above. With a shorter wait Arrive would measure the
        // star's distance while the camera is still moving.
        co_await sl::WaitSeconds(1);
    } else {
        if (zoomTarget) zoomTarget->SetLocalPosition(sl::Vector3::Zero());
        // Each step covers the fraction t of the way that is left, not of the whole way: nothing
        // in the first frame, half the remainder at t = 0.5, nearly all of it close to 1.
        for (float t = 0; t < 1; t += sl::World::Get().time.deltaTime) {
            rig->SetPosition(sl::Vector3::Lerp(rig->position(), targetPos, t));
            co_await sl::NextFrame();
        }
    }
    Arrive();
}

// The order counts: the ray is cast before SetZoomRange, which measures to rayHitPoint, and
// isNavigating is cleared last, so turning stays locked until the zoom is set.
void Controller_Stars::Arrive() {
    isObjectInFocus = true;
    if (zoomAlongAxis)
        if (sl::Slider* s = slider.get()) s->SetValue(std::clamp(planetTypesZoom, s->minValue, s->maxValue));
    GetRayHit();
    if (!zoomAlongAxis) SetZoomRange();
    ShowOnly(curStar.get());
    if (curStar) onFocus.Raise(curStar->index); // again on arrival, for what starts after the focus
    PlayAudio(audioSource_vo.get(), CurrentClip());
    isNavigating = false;
}

// The slider runs against the distance, so nearer means a higher value. With limits 1 and 10, a
// distance of 3 gives 10 - 3 + 1 = 8, and a distance of 12 gives -1, clamped to 1. minVal must not
// exceed maxVal, or std::clamp is undefined.
void Controller_Stars::SetZoomRange() {
    sl::Slider* s = slider.get();
    sl::Transform* rig = camera_main.get();
    if (!s || !rig) return;
    starDistance = sl::Vector3::Distance(rig->position(), rayHitPoint);
    isSliderChangeAllowed = false;
    s->minValue = minVal;
    s->maxValue = maxVal;
    // Raised again before SetValue, so only the change of limits happens with the flag down.
    isSliderChangeAllowed = true;
    s->SetValue(std::clamp(maxVal - starDistance + minVal, minVal, maxVal));
}

// nInt counts from 0 and the text from 1, so 2 of 9 reads "3/9". An index outside the list or an
// empty slot starts no flight.
void Controller_Stars::SetSliderFocus(int nInt) {
    if (numberingText) numberingText->text = std::to_string(nInt + 1) + "/" + std::to_string(stars.size());
    if (nInt >= 0 && nInt < static_cast<int>(stars.size()) && stars[nInt]) Focus(stars[nInt].get());
}

void Controller_Stars::HandleButton_Navigation(int direction) {
    GenericSliderNavigator* dial = GenericSliderNavigator::instance();
    const int count = static_cast<int>(stars.size());
    if (count == 0) return;
    const int current = curStar ? std::clamp(curStar->index, 0, count - 1) : 0;
    if (!dial) { // a scene without the dial steps through its bodies directly
        // Adding count - 1 instead of subtracting 1 keeps the remainder from going negative: from
        // 0 of 9 it gives 8.
        SetSliderFocus(direction > 0 ? (current + 1) % count : (current + count - 1) % count);
        return;
    }
    if (direction > 0) {
        const int next = (current + 1) % count;
        dial->ReverseEvaluate(1);
        // Stepping onto a page-turn segment leaves the star as it is; the next press picks it.
        if (next % GenericSliderNavigator::kPerPage != 0 && numberingText)
            numberingText->text = std::to_string(next + 1) + "/" + std::to_string(count);
    } else if (direction < 0) {
        // On a single page, the dial's step back from its first star moves the head to the end
        // without focusing anything, so the last star is focused here beforehand. From a later
        // star, ReverseEvaluate focuses the right one straight afterwards and replaces this
        // choice.
        if (dial->lastPageNumber == 0) {
            SetSliderFocus(dial->lastIndex - 1);
        }
        dial->ReverseEvaluate(-1);
    }
}

void Controller_Stars::HandleToggleGroup_RightMenu(bool) {
    CheckToggleAppearance(toggle_zoom.get(), 0.2f);
    CheckToggleAppearance(toggle_navigation.get(), 0.2f);
    CheckUI();
}

// A missing toggle counts as on, so a scene without that toggle keeps its canvases visible.
void Controller_Stars::CheckUI() {
    const bool zoom = !toggle_zoom || toggle_zoom->isOn();
    CheckUIVisibility(canvas_slider.get(), zoom);
    CheckUIVisibility(canvas_zoom.get(), zoom);
    CheckUIVisibility(canvas_navigation.get(), !toggle_navigation || toggle_navigation->isOn());
}

void Controller_Stars::OnClickUI() {
    if (!isUIClickable) return;
    // Cleared before the routine starts, so a second click during the 0.7 seconds it waits in all
    // is ignored.
    isUIClickable = false;
    StartRoutine("IEMinimise", IEMinimise());
}

sl::Routine Controller_Stars::IEMinimise() {
    co_await sl::WaitSeconds(0.1);
    // Read before FoldInterface, so it holds the state the click found: a minimised interface
    // brings the button back to full opacity, an open one fades it to 0.3.
    const bool restoring = isUIMinimized;
    FoldInterface();
    if (sl::Image* button = uiButton.get()) sl::tween::Fade(button, restoring ? 1.f : 0.3f, 0.2f);
    co_await sl::WaitSeconds(kMinimiseLock);
    isUIClickable = true;
}

void Controller_Stars::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, stars, curStar, text_starName, text_classification, text_facts, isSolarSystem, zoomAlongAxis,
              planetTypesZoom, isNavigating, minVal, maxVal, starDistance, zoomMultiplier, isUIClickable, uiButton);
}

} // namespace starlume
