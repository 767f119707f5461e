// The camera controller's life cycle, flights, focus and unfocus, view modes, the planets' layouts,
// the UI groups' visibility and the sound channels.
#include "explorer/CamController.h"

#include <algorithm>
#include <cmath>

#include "audio/UiAudioManager.h"
#include "audio/UniversalBGM.h"
#include "catalogue/orbit/OrbitCalculator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/ServiceContext.h"
#include "engine/ui/TextMetrics.h"
#include "engine/world/World.h"
#include "explorer/HeavenlyObject.h"
#include "explorer/Structure.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "explorer/navigators/SoundBar.h"
#include "platform/tracking/TrackingKit.h"
#include "shell/ArvrManager.h"
#include "shell/BackButtonManager.h"
#include "shell/MainMenuExpandCollapse.h"
#include "shell/MainMenuPanel.h"
#include "shell/SceneOps.h"

namespace starlume {
namespace {

// Returned by reference, so that Awake and OnDestroy can write the pointer that Instance reads.
CamController*& Slot() { return sl::WorldLocal<CamController, CamController*>(); }

constexpr float kRadToDeg = 57.2957795f;

// Spherical interpolation of two position vectors: direction and length both interpolated.
sl::Vector3 SlerpPosition(sl::Vector3 from, sl::Vector3 to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float a = from.Magnitude(), b = to.Magnitude();
    // A vector of almost no length has no direction to turn, and dividing by its length would blow
    // up, so the points are blended in a straight line.
    if (a < 1e-6f || b < 1e-6f) return sl::Vector3::Lerp(from, to, t);
    const sl::Vector3 u = from / a, v = to / b;
    const float cosine = std::clamp(sl::Vector3::Dot(u, v), -1.f, 1.f);
    const float angle = std::acos(cosine);
    sl::Vector3 direction;
    // For nearly parallel directions the sine below goes to zero; a normalized straight blend
    // gives practically the same direction without the division.
    if (angle < 1e-4f) {
        direction = sl::Vector3::Lerp(u, v, t).Normalized();
    } else {
        const float s = std::sin(angle);
        direction = u * (std::sin((1 - t) * angle) / s) + v * (std::sin(t * angle) / s);
    }
    // The length changes linearly while the direction turns: going from length 2 to length 6, t =
    // 0.25 gives 3.
    return direction * (a + (b - a) * t);
}

// Turns `p` about the vertical axis through `centre` by `degrees` (positive turns +Z toward +X).
sl::Vector3 TurnAbout(sl::Vector3 p, sl::Vector3 centre, float degrees) {
    return centre + sl::Quaternion::AngleAxis(degrees, sl::Vector3::Up()) * (p - centre);
}

void ExpandSceneSelect(bool expand) {
    MainMenuPanel* menu = MainMenuPanel::instance();
    MainMenuExpandCollapse* panel = menu ? menu->sceneSelectButtons.get() : nullptr;
    if (!panel) return;
    if (expand) panel->OnExpand();
    else panel->OnCollapse();
}

void SetAlpha(sl::Graphic* g, float alpha) {
    if (g) g->color.a = alpha;
}

} // namespace

CamController* CamController::Instance() { return Slot(); }

CamController::CamController() { alignedPositions.assign(kPlanets, sl::Vector3::Zero()); }

void CamController::Awake() { Slot() = this; }

void CamController::OnDestroy() {
    // Clears only its own registration, so that a controller destroyed after another one has
    // awoken does not remove the newer one.
    if (Slot() == this) Slot() = nullptr;
}

// Camera rigs are read by child position: child 0 carries the camera, child 1 is the zoom target
// that camera eases toward. Gives null for an empty rig or a missing child; a negative index is
// not tested for.
sl::Transform* CamController::RigChild(const sl::Ref<sl::Transform>& rig, int index) const {
    sl::Transform* t = rig.get();
    return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}

sl::Camera* CamController::RigCamera(const sl::Ref<sl::Transform>& rig) const {
    sl::Transform* child = RigChild(rig, 0);
    return child ? child->gameObject()->GetComponent<sl::Camera>() : nullptr;
}

sl::Camera* CamController::CloseViewCamera() const { return RigCamera(camera_sub); }

// The reverse of PlanetIndex. The planets are looked up first, so kSun and kMoon have to lie
// beyond the last planet's index to be reached.
sl::Transform* CamController::PlanetAt(int index) const {
    if (index >= 0 && index < static_cast<int>(planets.size())) return planets[static_cast<std::size_t>(index)].get();
    if (index == kSun) return sun.get();
    if (index == kMoon) return moon.get();
    return nullptr;
}

// Compares object identity, not names. Gives -1 both when no body is focused and when the focused
// one is neither a listed planet, the Sun nor the Moon, so callers check the sign before using it
// as an index.
int CamController::PlanetIndex() const {
    const sl::Transform* body = currentBody._body.get();
    if (!body) return -1;
    for (std::size_t i = 0; i < planets.size(); ++i)
        if (planets[i].get() == body) return static_cast<int>(i);
    if (body == sun.get()) return kSun;
    if (body == moon.get()) return kMoon;
    return -1;
}

// Already true during the flight to the Sun, because Focus sets state to 1 before the camera
// arrives.
bool CamController::IsSunFocused() const { return state == 1 && currentBody._body && currentBody._body == sun; }

// With no toggle assigned, the information counts as shown.
bool CamController::IsInfoOn() const { return !toggle_info || toggle_info->isOn(); }

HeavenlyObject* CamController::FocusedHeavenlyObject() const {
    const sl::Transform* body = currentBody._body.get();
    return body ? body->gameObject()->GetComponent<HeavenlyObject>() : nullptr;
}

Structure* CamController::FocusedStructure() const {
    const sl::Transform* structure = currentBody._structure.get();
    return structure ? structure->gameObject()->GetComponent<Structure>() : nullptr;
}

// A body without a structure counts as done, so that nothing waits for a hiding that will not
// happen.
bool CamController::StructureHideDone() const {
    const Structure* structure = FocusedStructure();
    return !structure || structure->isHideDone;
}

// =============================================================================================
// Start-up and the frame
// =============================================================================================

void CamController::Start() {
    planetButtonColors.clear();
    // These are the colours Focus gives back to the lit button while the others turn grey. A
    // missing label still takes a slot, which keeps the two lists in step by index.
    for (const auto& label : planetButtonsText) planetButtonColors.push_back(label ? label->color : sl::Color::White());
    alignedPositions.assign(kPlanets, sl::Vector3::Zero());
    currentBody = Body{};
    zoomTarget = sl::Ref<sl::Transform>(RigChild(camera_sub, 1));
    StructureLines_Init();
    // The places the planets have in the scene at this moment become the aligned layout that
    // MovePlanetsToAligned later returns them to, so they must be read before the first Update
    // moves anything.
    for (std::size_t i = 0; i < planets.size() && i < alignedPositions.size(); ++i)
        if (planets[i]) alignedPositions[i] = planets[i]->position();
    // The Moon is kept as an offset from planets[2]; Update turns the offset and LateUpdate
    // applies it.
    if (moon && planets.size() > 2 && planets[2]) moonOffset_ = moon->position() - planets[2]->position();
    CheckUI();
    // Sets the first view mode and its camera targets, and clears isObjectInFocus, so the session
    // begins with a flight to the overview.
    HandleToggleGroup_ViewMode(false);
    HandleToggleGroup_ObjectDisplay(true);
    SetSliderValue();
    RedrawDials();
    // The explorer draws through its own cameras; card mode's camera stays out of the view.
    tracking::TrackingKit::Instance().SetTrackingMode(tracking::TrackingMode::HandheldAR);
    shell::SetKitEnabled(false);
    ArmBackGuard(false);
}

// Brings the sliders to the volumes held by UniversalBGM and takes over the audio sources it has.
// A source it lacks leaves the one already assigned here. Without a UniversalBGM nothing is
// changed, the effects channel included.
void CamController::SetSliderValue() {
    UniversalBGM* bgm = UniversalBGM::instance();
    if (!bgm) return;
    if (sl::Slider* s = slider_volumeVO.get()) s->SetNormalizedValue(bgm->volumeVO);
    if (sl::Slider* s = slider_volumeAmbient.get()) s->SetNormalizedValue(bgm->volumeAmbient);
    if (sl::Slider* s = slider_volumeBGM.get()) s->SetNormalizedValue(bgm->volumeBGM);
    if (bgm->audioSourceVO) audioSource_VO = bgm->audioSourceVO;
    if (bgm->audioSourceBGM) audioSource_BGM = bgm->audioSourceBGM;
    if (bgm->audioSourceAmbient) audioSource_ambient = bgm->audioSourceAmbient;
    if (UiAudioManager* effects = UiAudioManager::instance(); effects && effects->audioSource)
        audioSource_SFX = effects->audioSource;
}

void CamController::RedrawDials() {
    const std::pair<QuarterRadialSlider*, sl::Slider*> dials[] = {
        {button_sliderHead_zoom.get(), slider_objectZoom.get()},
        {button_sliderHead_rotation.get(), slider_planetRot.get()},
        {button_sliderHead_lighting.get(), slider_lighting.get()},
        {button_sliderHead_volumeVO.get(), slider_volumeVO.get()},
        {button_sliderHead_volumeAmbient.get(), slider_volumeAmbient.get()},
        {button_sliderHead_volumeBGM.get(), slider_volumeBGM.get()},
        {button_sliderHead_revolution.get(), slider_revolution.get()},
    };
    // The dial heads are separate from the sliders, so each is set to its slider's 0 to 1
    // position; a pair with either part missing is skipped.
    for (const auto& [head, slider] : dials)
        if (head && slider) head->Set(slider->normalizedValue());
}

void CamController::Update() {
    const float dt = sl::World::Get().time.deltaTime;
    // A tapped planet button keeps planetButtonTapped set until more than kButtonLockout seconds
    // of scaled time have passed.
    if (planetButtonTapped) {
        planetButtonCooldown += dt;
        if (planetButtonCooldown > kButtonLockout) {
            planetButtonTapped = false;
            planetButtonCooldown = 0;
        }
    }
    // In the orbit view this step only advances the angles, and the planets are placed in
    // LateUpdate; in the aligned view the planets move right here, ahead of the camera.
    if (viewMode == ViewMode::Orbit) RevolvePlanets();
    else MovePlanetsToAligned();
    MoveCamera();
    // The cooldown is advanced further down, so taps are looked at again from the frame after the
    // one in which it runs out.
    if (tapCooldown >= kTapCooldown) CheckTap();
    CheckSun();
    PlanetNames();
    CheckPinch();
    if (tapCooldown < kTapCooldown) tapCooldown += dt;
    if (doubleTapTimer >= 0) {
        doubleTapTimer += dt;
        if (doubleTapTimer > kDoubleTapWindow) doubleTapTimer = 0;
    }
    UpdateNavigation();
    // Arrival is tested only while flying. Escape is polled here only once the camera has arrived
    // and only when there is no BackButtonManager to handle the key.
    if (!isObjectInFocus) CheckArrival();
    else if (!BackButtonManager::instance() && sl::World::Get().input().GetKeyDown("Escape")) OnBackKey();
    OrbitByDrag();
    if (dragAmtX != 0 || dragAmtY != 0) DecayDrag();
    // While planets[2] is focused, the flight included, the Moon circles it at 10 degrees a
    // second, a full turn in 36 seconds of scaled time.
    if (state == 1 && PlanetIndex() == 2) moonOffset_ = TurnAbout(moonOffset_, sl::Vector3::Zero(), 10 * dt);
    if (sl::Transform* cam = RigChild(activeCamera ? activeCamera : camera_main, 0))
        sunDistance = sun ? sl::Vector3::Distance(sun->position(), cam->position()) : 0;
    // In the orbit view the zoom target moves to the close rig only after arrival, since the main
    // rig's camera keeps easing during that flight. In the aligned view it changes as soon as a
    // body is chosen.
    const bool useSub = viewMode == ViewMode::Orbit ? state == 1 && isObjectInFocus : state == 1;
    zoomTarget = sl::Ref<sl::Transform>(RigChild(useSub ? camera_sub : camera_main, 1));
    // Both toggles stay locked until the structure has finished hiding, so the user cannot switch
    // views halfway through it.
    if (currentBody._structure && FocusedStructure()) {
        const bool idle = StructureHideDone();
        if (toggle_info) toggle_info->interactable = idle;
        if (toggle_structure) toggle_structure->interactable = idle;
    }
}

void CamController::LateUpdate() {
    const float dt = sl::World::Get().time.deltaTime;
    // Placed after all Update calls and tweens of the frame, and before the Moon below, which
    // needs the planet's final position.
    if (viewMode == ViewMode::Orbit) PlaceOrbitingPlanets(dt);
    // The Moon keeps to the Earth, whichever way the Earth was moved this frame.
    if (moon && planets.size() > 2 && planets[2]) moon->SetPosition(planets[2]->position() + moonOffset_);
}

// =============================================================================================
// Camera flight and arrival
// =============================================================================================

void CamController::MoveCamera() {
    const float dt = sl::World::Get().time.deltaTime;
    sl::Transform* main = camera_main.get();
    if (!main) return;
    sl::Transform* rig = main;
    if (!isObjectInFocus) {
        // Each frame covers the share dt * focusSpeed of what is left: at speed 2 and dt 0.02 that
        // is 4 percent. The flight slows as it nears the target and may not land on it exactly,
        // which is why CheckArrival tests a radius.
        if (camPosTarget)
            main->SetPosition(sl::Vector3::Lerp(main->position(), camPosTarget->position(), dt * focusSpeed));
        if (camLookTarget) {
            const sl::Vector3 look = camLookTarget->position() - main->position();
            // With the camera practically on its look target there is no direction to turn to, so
            // the rotation is left as it is.
            if (look.Magnitude() > 1e-5f)
                main->SetRotation(
                    sl::Quaternion::Slerp(main->rotation(), sl::Quaternion::LookRotation(look), dt * lookSpeed));
        }
        // On an aligned flight to a body only the rig moves. On the other flights the camera
        // inside the main rig eases to its zoom target as well.
        if (state == 1 && viewMode != ViewMode::Orbit) return;
    } else if (state == 1 && camera_sub) {
        // After arrival at a body the main rig rests, and zooming moves the camera inside the
        // close rig.
        rig = camera_sub.get();
    }
    sl::Transform* camera = rig->childCount() > 0 ? rig->GetChild(0) : nullptr;
    if (camera && zoomTarget)
        camera->SetPosition(sl::Vector3::Lerp(camera->position(), zoomTarget->position(), dt * focusSpeed));
}

void CamController::CheckArrival() {
    sl::Transform* main = camera_main.get();
    if (!main || !camPosTarget) return;
    const bool arrived = sl::Vector3::Distance(main->position(), camPosTarget->position()) < minDistance;
    // Update calls this method only while the flag is false, so setting it here makes OnArrival
    // run once per flight.
    if (arrived) isObjectInFocus = true;
    const bool closeView = isObjectInFocus && state == 1;
    if (sl::Camera* sub = CloseViewCamera()) {
        // The close camera draws over the main one only after arrival at a body. During a flight,
        // and in either overview, it is off and the main rig's camera is the active one.
        sub->depth = closeView ? 1.f : -1.f;
        sub->SetEnabled(closeView);
    }
    activeCamera = closeView ? camera_sub : camera_main;
    if (arrived) OnArrival();
}

void CamController::OnArrival() {
    CheckUI();
    sl::Transform* main = camera_main.get();
    // The close rig takes over the main rig's pose, so that the change of camera does not jump.
    if (sl::Transform* sub = camera_sub.get()) {
        sub->SetPosition(main->position());
        sub->SetRotation(main->rotation());
    }
    hits_ = sl::physics::RaycastAll(sl::Ray{main->position(), main->forward()}, 1000);
    for (const sl::RaycastHit& hit : hits_) {
        // Other colliders on the line of sight are passed over; the first hit carrying this tag
        // gives the distance that zooming is based on. Without such a hit the earlier distance and
        // slider range stay in force.
        if (!hit.collider || !hit.collider->gameObject()->CompareTag("PlanetRadiusCollider")) continue;
        objectRayHitPoint = origRayHitPoint = hit.point;
        objectDistance = sl::Vector3::Distance(hit.point, main->position());
        if (sl::Slider* zoom = slider_objectZoom.get()) {
            // The range follows the measured distance: at distance 10 the slider runs from 5 to
            // 20, or from 3 to 20 in the orbit view, and starts at 10.
            zoom->minValue = objectDistance * (viewMode == ViewMode::Orbit ? 0.3f : 0.5f);
            zoom->maxValue = objectDistance * 2;
            zoom->SetValue(objectDistance);
        }
        break;
    }
    // The main rig may still be turning when it comes within range, so for planet 0 the close rig
    // is aimed straight at the look target instead of keeping the copied rotation.
    if (PlanetIndex() == 0 && camera_sub && camLookTarget) camera_sub->LookAt(camLookTarget->position());
    const int index = PlanetIndex();
    if (index >= 0) {
        // PlayAudio pauses a voice-over that is playing, so without this stop the call below would
        // silence the old clip instead of starting the new one. A body whose index lies past the
        // end of VO arrives without a voice-over.
        if (sl::AudioSource* vo = audioSource_VO.get()) vo->Stop();
        if (index < static_cast<int>(VO.size())) PlayAudio(VO[static_cast<std::size_t>(index)], AudioType::VO);
    }
    HandleButton_Navigation(0);
    ArmBackGuard(state == 1);
}

// =============================================================================================
// Focus and unfocus
// =============================================================================================

void CamController::Focus(sl::Transform* t) {
    if (!t) return;
    if (planetSelectionMenu) planetSelectionMenu->SetActive(true);
    ExpandSceneSelect(false);
    HandleButton_ZoomDefault();
    if (toggles_rightMenu.size() > 1 && toggles_rightMenu[1]) toggles_rightMenu[1]->SetIsOn(true);
    if (toggles_rightMenu.size() > 6 && toggles_rightMenu[6]) {
        toggles_rightMenu[6]->SetIsOn(false);
        toggles_rightMenu[6]->gameObject()->SetActive(false);
    }
    if (toggles_rightMenu.size() > 1 && toggles_rightMenu[1]) toggles_rightMenu[1]->gameObject()->SetActive(true);

    const bool sunOrMoon = t == sun.get() || t == moon.get();
    // Only the overview's targets are kept for the way back: focusing one body after another
    // keeps the overview, not the close-up of the body before.
    if (state == 0) {
        tempCamTarget = camPosTarget;
        tempCamLookTarget = camLookTarget;
    }
    // PlanetIndex, FocusedHeavenlyObject and SetPlanetsVisibility all read currentBody, so it has
    // to be filled before they are called below.
    currentBody.SetBody(t, sunOrMoon ? Body::kSunOrMoon : Body::kPlanet);
    doubleTapTimer = 0;
    state = 1;
    camPosTarget = currentBody._camPoint;
    // The close view looks at the body's look point where it has one (beside its centre, so that
    // the body stands clear of the description), else at the body itself.
    if (sl::Transform* look = t->Find("LookPoint")) camLookTarget = sl::Ref<sl::Transform>(look);
    else camLookTarget = currentBody._mesh;
    if (sl::Transform* zoom = zoomTarget.get()) zoom->SetLocalPosition(sl::Vector3::Zero());

    const int index = PlanetIndex();
    // PlayAudio only hands the new ambient clip to the source. The sound starts when the fade
    // ends: FadeOutAudioSource stops the source, restores its volume and plays the clip it finds
    // there by then.
    StartFadeOut(audioSource_ambient.get());
    if (sl::AudioSource* vo = audioSource_VO.get()) vo->Stop();
    if (index >= 0 && index < static_cast<int>(ambientSounds.size()))
        PlayAudio(ambientSounds[static_cast<std::size_t>(index)], AudioType::Ambient);
    isObjectInFocus = false;
    ArmBackGuard(true); // from now on the back key is the explorer's, even during the flight
    if (QuarterRadialSlider* navigator = button_sliderHead_navigation.get()) navigator->SetIndex(index);

    HeavenlyObject* focused = FocusedHeavenlyObject();
    if (focused && focused->mesh_normal) {
        // Planets 4 and 2 begin each focus at a set yaw, 75 and 260 degrees, whatever angle their
        // spin had reached.
        if (index == 4) focused->mesh_normal->SetLocalEulerAngles({0, 75, 0});
        if (index == 2) focused->mesh_normal->SetLocalEulerAngles({0, 260, 0});
    }
    const bool isSun = t == sun.get();
    // The close view's menu: everything but the revolution, and no lighting or spin for the Sun.
    for (std::size_t k = 0; k < toggles_rightMenu.size(); ++k)
        if (sl::Toggle* toggle = toggles_rightMenu[k].get())
            toggle->gameObject()->SetActive(k != 6 && !(isSun && (k == 2 || k == 3)));
    if (!isSun) {
        // Stays off until Unfocus allows it again after its delay; meanwhile the small relativeSun
        // stands in, scaled to the focused body's sunRelativeSize, or to 1 for a body without a
        // HeavenlyObject.
        renderSunAtmos = false;
        if (sl::Transform* small = relativeSun.get()) {
            small->gameObject()->SetActive(true);
            const float size = focused ? focused->sunRelativeSize : 1.f;
            small->SetLocalScale({size, size, size});
        }
    }
    // Remembered so that Unfocus can give the animator its speed back.
    if (sl::Animator* animator = currentBody._animator.get()) tempPlanetRotSpd = animator->speed;
    if (sl::Transform* atmosphere = currentBody._atmosphere.get()) {
        atmosphere->gameObject()->SetActive(false);
        if (auto* r = atmosphere->gameObject()->GetComponent<sl::Renderer>(); r && r->sharedMaterial())
            curAtmosIntensity = r->sharedMaterial()->GetFloat("_Intensity");
    }
    isRevolving = false;
    if (focused)
        if (sl::Slider* rotation = slider_planetRot.get()) rotation->SetValue(focused->speedPercent * 20);
    HandleToggleGroup_RightMenu(false);
    CheckUI();
    // Has to follow the changes to state and currentBody: the focused body is spared by the one,
    // the asteroid belt hidden by the other.
    SetPlanetsVisibility(false);
    SetSunBrightness();
    SetDetails(t->gameObject()->name());
    // An index with no button of its own, such as -1, lights the entry at kSun instead.
    const int lit = index >= 0 && index < static_cast<int>(planetButtonsText.size()) ? index : kSun;
    for (std::size_t i = 0; i < planetButtonsText.size(); ++i)
        if (sl::Text* label = planetButtonsText[i].get())
            label->color =
                static_cast<int>(i) == lit && i < planetButtonColors.size() ? planetButtonColors[i] : sl::Color::Gray();
}

// Focuses only when the hit transform is itself an entry of planets. A hit on anything else, a
// child object of a planet included, is ignored.
void CamController::Focus(const sl::RaycastHit& hit) {
    sl::Transform* t = hit.transform();
    if (!t) return;
    for (std::size_t i = 0; i < planets.size(); ++i)
        if (planets[i].get() == t) {
            Focus(t);
            // A tap lands on the body it names: no other request stays pending.
            curNavIndex = -1;
            navTimer = 0;
            return;
        }
}

void CamController::Unfocus() {
    if (state != 1 || currentBody.empty()) return;
    Structure* structure = FocusedStructure();
    // A structure that is still hiding blocks the way out; the request is dropped and the body
    // stays focused.
    if (structure && !structure->isHideDone) return;
    const bool structureShown = (toggle_structure && toggle_structure->isOn()) || (structure && structure->isOpen);
    for (const auto& atmosphere : planetAtmosphereMeshRenderer)
        if (atmosphere) atmosphere->SetActive(false);
    // With the structure view open, the first request only leads back to the information view and
    // keeps state at 1. A second one is needed to leave the body.
    if (structureShown) {
        if (toggle_info) toggle_info->SetIsOn(true);
        return;
    }
    ExpandSceneSelect(true);
    if (relativeSun) relativeSun->gameObject()->SetActive(false);
    ResetObjectFocusSettings();
    StartFadeOut(audioSource_ambient.get());
    if (sl::AudioSource* vo = audioSource_VO.get()) vo->Stop();
    if (ambientSounds.size() > kSun) PlayAudio(ambientSounds[kSun], AudioType::Ambient);
    if (sl::Transform* zoom = zoomTarget.get()) zoom->SetLocalPosition(sl::Vector3::Zero());
    // Takes the zoom offset out of both rigs, so that the overview and the next close view begin
    // with the camera at its rig's origin.
    for (sl::Transform* camera : {RigChild(camera_main, 0), RigChild(camera_sub, 0)})
        if (camera) camera->SetLocalPosition(sl::Vector3::Zero());
    // Read before currentBody is cleared below. Coming from the Moon, or with no saved target, the
    // camera returns to the aligned overview; otherwise it goes back to where it was before the
    // first focus.
    const bool wasMoon = currentBody._body == moon;
    camPosTarget = wasMoon || !tempCamTarget ? camPos_aligned : tempCamTarget;
    camLookTarget = wasMoon || !tempCamLookTarget ? camLook_aligned : tempCamLookTarget;
    // The animator is found through currentBody, so its speed must be restored before that is
    // emptied.
    if (sl::Animator* animator = currentBody._animator.get()) animator->speed = tempPlanetRotSpd;
    if (viewMode == ViewMode::Orbit) {
        SetLabelAnchors(namePoints_orbit);
        for (std::size_t k : {std::size_t{2}, std::size_t{3}, std::size_t{5}})
            if (k < toggles_rightMenu.size() && toggles_rightMenu[k])
                toggles_rightMenu[k]->gameObject()->SetActive(false);
        if (toggles_rightMenu.size() > 6 && toggles_rightMenu[6]) {
            toggles_rightMenu[6]->gameObject()->SetActive(true);
            toggles_rightMenu[6]->SetIsOn(true);
        }
        HandleToggleGroup_RightMenu(false);
    }
    // From here the controller is back in the overview: clearing isObjectInFocus starts the return
    // flight in the next Update, and state must be 0 before SetPlanetsVisibility and CheckUI read
    // it. isRevolving has an effect only in the orbit view, where RevolvePlanets runs.
    state = 0;
    isObjectInFocus = false;
    isRevolving = true;
    currentBody = Body{};
    // Switched off at once rather than on arrival, so the whole flight back is seen through the
    // main rig.
    if (sl::Camera* sub = CloseViewCamera()) {
        sub->depth = -1;
        sub->SetEnabled(false);
    }
    activeCamera = camera_main;
    pendingUnfocus = false;
    ArmBackGuard(false);
    // The Sun's atmosphere is allowed again only half a second into the flight back.
    Invoke("AllowSunAtmos", 0.5, [this] { renderSunAtmos = true; });
    SetPlanetsVisibility(true);
    if (SFX.size() > 1) PlayAudio(SFX[1], AudioType::SFX);
    if (SoundBar* bar = soundBar.get()) bar->Reset();
    CheckUI();
}

void CamController::ResetObjectFocusSettings() {
    // These are the notifying setters, and Unfocus calls this method before it empties
    // currentBody, so listeners still find the body they are to reset.
    if (toggle_info) toggle_info->SetIsOn(true);
    if (toggle_panelDesc) toggle_panelDesc->SetIsOn(true);
    if (toggle_earthDayNight) toggle_earthDayNight->SetIsOn(false);
    // Set as a share of the range, because the limits differ from body to body: 0.17 of the way
    // from 5 to 20 is 7.55.
    if (sl::Slider* zoom = slider_objectZoom.get()) zoom->SetNormalizedValue(0.17f);
    if (sl::Slider* rotation = slider_planetRot.get()) rotation->SetNormalizedValue(0.05f);
    if (sl::Slider* lighting = slider_lighting.get()) lighting->SetValue(1);
}

void CamController::OnBackKey() {
    if (state != 1 || !isObjectInFocus) {
        // A press during the flight does not cancel it. The guard is put back while state is 1, so
        // that the next press comes to the explorer too.
        ArmBackGuard(state == 1);
        return;
    }
    Unfocus();
    ArmBackGuard(state == 1); // closing the structure view keeps the body focused
}

void CamController::ArmBackGuard(bool armed) {
    sl::GameObject* guard = backGuard.get();
    if (!guard) return;
    // Re-enabling puts the guard's back button on the back stack again.
    guard->SetActive(false);
    if (armed) guard->SetActive(true);
}

// =============================================================================================
// View modes and the planets' layouts
// =============================================================================================

void CamController::SetLabelAnchors(const std::vector<sl::Vector3>& anchors) {
    // Child 2 of a planet is the point PlanetNames projects for its label. The anchors are local
    // to the planet, and the two view modes use different sets; planets without that child, or
    // past the end of the list, keep theirs.
    for (std::size_t i = 0; i < planets.size() && i < anchors.size(); ++i)
        if (sl::Transform* planet = planets[i].get(); planet && planet->childCount() > 2)
            planet->GetChild(2)->SetLocalPosition(anchors[i]);
}

// The argument is not used: the mode is read from toggle_orbitView, so the handler gives the same
// result whichever toggle calls it and for both on and off. Without that toggle the view is
// aligned.
void CamController::HandleToggleGroup_ViewMode(bool) {
    for (const auto& toggle : toggles_rightMenu)
        if (toggle) {
            // Cleared without notifying, so that no menu listener runs while the mode is only half
            // changed.
            toggle->SetIsOnWithoutNotify(false);
            toggle->gameObject()->SetActive(false);
        }
    const bool aligned = !toggle_orbitView || !toggle_orbitView->isOn();
    auto show = [this](std::size_t k, bool shown) {
        if (k < toggles_rightMenu.size() && toggles_rightMenu[k]) toggles_rightMenu[k]->gameObject()->SetActive(shown);
    };
    if (aligned) {
        if (toggle_noXray) toggle_noXray->SetIsOn(true);
        SetLabelAnchors(namePoints_aligned);
        if (sl::Transform* zoom = zoomTarget.get()) zoom->SetLocalPosition(sl::Vector3::Zero());
        if (canvas_planetNames) canvas_planetNames->SetActive(true);
        show(3, true);
        show(2, !IsSunFocused());
        show(6, false);
    } else {
        SetLabelAnchors(namePoints_orbit);
        show(5, false);
        show(2, false);
        show(3, false);
        show(6, true);
        if (toggles_rightMenu.size() > 6 && toggles_rightMenu[6]) toggles_rightMenu[6]->SetIsOnWithoutNotify(true);
        show(1, true);
        show(4, true);
        show(7, true);
    }
    // Speed changes made to single planets do not carry over a switch of view.
    for (const auto& planet : planets)
        if (planet)
            if (auto* body = planet->gameObject()->GetComponent<HeavenlyObject>()) body->revSpdModifier = 1;
    const ViewMode next = aligned ? ViewMode::Aligned : ViewMode::Orbit;
    // Makes Update fly the camera to the targets chosen below; CheckUI hides the arrival-dependent
    // panels until it gets there.
    isObjectInFocus = false;
    // One call per switch: the planets go round exactly in the orbit view.
    isRevolving = next == ViewMode::Orbit;
    // Only a real change of mode starts the planets from angle 0 again; a repeated call for the
    // same mode keeps their places.
    if (next != viewMode) revolutionAngles.fill(0);
    viewMode = next;
    camPosTarget = aligned ? camPos_aligned : camPos_orbit;
    camLookTarget = aligned ? camLook_aligned : camLook_orbit;
    // Called only when the calculator's state differs from the wanted one, so a repeated event
    // does not activate it twice.
    if (OrbitCalculator* calculator = orbitCalculator.get(); calculator && calculator->activated != !aligned)
        calculator->ActivateCalculator(!aligned);
    SetAlpha(toggle_alignedView ? toggle_alignedView->targetGraphic.get() : nullptr, aligned ? 1.f : 0.f);
    SetAlpha(toggle_orbitView ? toggle_orbitView->targetGraphic.get() : nullptr, aligned ? 0.f : 1.f);
    HandleToggleGroup_RightMenu(false);
    CheckUI();
}

void CamController::MovePlanetsToAligned() {
    if (planetSelectionMenu && state == 0) planetSelectionMenu->SetActive(true);
    const float t = flySpeed * sl::World::Get().time.deltaTime;
    for (std::size_t i = 0; i < planets.size() && i < alignedPositions.size(); ++i) {
        sl::Transform* planet = planets[i].get();
        // Within 0.01 of its place a planet is left alone, which ends the approach and also stops
        // the rotation from being overwritten each frame.
        if (!planet || sl::Vector3::Distance(planet->position(), alignedPositions[i]) <= 0.01f) continue;
        // Interpolating about the world origin takes the planet round on an arc instead of
        // straight across the middle. As t is a share of what is left, the motion slows toward the
        // end.
        planet->SetPosition(SlerpPosition(planet->position(), alignedPositions[i], t));
        // Planets 1 and 6 get a fixed tilt; the others keep their present one. Yaw and roll are
        // set to zero for all that are still moving.
        const float tilt = i == 1 ? 177.4f : i == 6 ? 97.8f : planet->eulerAngles().x;
        planet->SetEulerAngles({tilt, 0, 0});
    }
}

void CamController::RevolvePlanets() {
    if (planetSelectionMenu) planetSelectionMenu->SetActive(false);
    if (!isRevolving) return;
    const float dt = sl::World::Get().time.deltaTime;
    for (std::size_t i = 0; i < planets.size() && i < revolutionAngles.size(); ++i) {
        const HeavenlyObject* body = planets[i] ? planets[i]->gameObject()->GetComponent<HeavenlyObject>() : nullptr;
        // A planet without an entry in revolutionSpeeds stands still.
        const float speed = i < revolutionSpeeds.size() ? revolutionSpeeds[i] : 0.f;
        // Kept within one turn, so the angle does not lose precision over a long session: 355
        // degrees plus a step of 10 becomes 5.
        revolutionAngles[i] = std::fmod(revolutionAngles[i] + speed * dt * (body ? body->revSpdModifier : 1.f), 360.f);
    }
}

void CamController::PlanetNames() {
    if (state != 0) return;
    const sl::Camera* camera = RigCamera(camera_main);
    if (!camera) return;
    // The smallest of the three sizes, so that one index is valid for the label, the planet and
    // the stored placement.
    const std::size_t n = std::min({text_planetNames.size(), planets.size(), nameLabels_.size()});
    for (std::size_t i = 0; i < n; ++i) {
        ScreenLabel& place = nameLabels_[i];
        // An entry without a label, planet or name point keeps this value, which leaves it out of
        // the placing loop below.
        place.shown = false;
        sl::Text* label = text_planetNames[i].get();
        sl::Transform* planet = planets[i].get();
        if (!label || !planet || planet->childCount() < 3) continue;
        const sl::Vector3 at = camera->WorldToScreenPoint(planet->GetChild(2)->position());
        // A point behind the camera projects mirrored through the centre: such labels are hidden.
        place.shown = at.z > 0;
        label->SetEnabled(place.shown);
        sl::RectTransform* rect = label->gameObject()->rectTransform();
        if (!place.shown || !rect) continue;
        // Measured once and then kept, since the measuring would otherwise run for each label in
        // each frame; a width of 0 means not measured yet.
        if (nameWidths_[i] <= 0)
            nameWidths_[i] =
                sl::CurrentTextMetrics().Measure({label->text, label->font, label->fontSize, label->bold}).x;
        // Pixels per canvas unit, from the label's rectangle on the screen.
        const auto corners = rect->GetScreenCorners();
        const sl::Vector2 size = rect->size();
        // A rectangle 200 units wide that covers 100 pixels gives 0.5. One without width falls
        // back to a scale of 1 rather than dividing by zero.
        const float scale = size.x > 0 ? std::fabs(corners[3].x - corners[0].x) / size.x : 1.f;
        place.centre = {at.x, at.y};
        // Half extents around the centre, in pixels. The width is that of the text but no more
        // than its rectangle: a text of 300 units in 200 at scale 0.5 gives 50.
        place.half = {std::min(nameWidths_[i], size.x) * scale / 2, size.y * scale / 2};
    }
    // Runs between the two loops because it needs the wanted places of all labels at once; no
    // label is moved before that.
    SpreadLabels(std::span<ScreenLabel>(nameLabels_.data(), n));
    for (std::size_t i = 0; i < n; ++i) {
        if (!nameLabels_[i].shown) continue;
        sl::RectTransform* rect = text_planetNames[i]->gameObject()->rectTransform();
        const sl::Vector2 now = rect->ScreenCenter();
        const sl::Vector2 to = nameLabels_[i].centre;
        // Shifts the label by the gap between its present and its wanted screen centre, so the
        // result does not depend on where the rectangle's pivot lies.
        rect->SetPosition(rect->position() + sl::Vector3{to.x - now.x, to.y - now.y, 0});
    }
}

// The focused body is left as it is whichever way the call goes. The asteroid belt follows state
// and not the argument, so state has to be up to date before the call.
void CamController::SetPlanetsVisibility(bool check) {
    for (const auto& planet : planets)
        if (planet && planet != currentBody._body) planet->gameObject()->SetActive(check);
    for (const auto& label : text_planetNames)
        if (label) label->gameObject()->SetActive(check);
    if (asteroidBelt) asteroidBelt->gameObject()->SetActive(state != 1);
}

// =============================================================================================
// UI visibility
// =============================================================================================

void CamController::CheckUIVisibility(sl::CanvasGroup* canvas, bool check) {
    if (!canvas) return;
    if (check) sl::ui::Show(canvas);
    else sl::ui::Hide(canvas);
}

void CamController::ShowOrbitLines(bool show) {
    for (const auto& line : orbitLines)
        if (line) line->gameObject()->SetActive(show);
}

void CamController::CheckUI() {
    // Visibility is worked out afresh from the current state, view mode and arrival, with no
    // memory of earlier calls, so this must be called after any of them changes. During a flight
    // the five canvas groups below are hidden, while canvas_general depends on state alone.
    const bool arrived = isObjectInFocus;
    const bool orbit = viewMode == ViewMode::Orbit;
    CheckUIVisibility(canvas_dial.get(), arrived && (orbit || state == 1));
    CheckUIVisibility(canvas_objectFocus.get(), arrived && state == 1);
    CheckUIVisibility(canvas_dragArea.get(), arrived);
    CheckUIVisibility(canvas_orbitView.get(), arrived && orbit && state == 0);
    CheckUIVisibility(canvas_rightMenu.get(), arrived && (orbit || state == 1));
    ShowOrbitLines(orbit && state == 0);
    if (canvas_general) canvas_general->SetActive(state == 0);
    if (button_structReset)
        button_structReset->SetActive(toggle_structure && toggle_structure->isOn() && lastStructureToggle);
}

// =============================================================================================
// Audio
// =============================================================================================

void CamController::PlayAudio(const sl::AudioClipPtr& clip, AudioType type) {
    switch (type) {
    case AudioType::SFX:
        // An effect asked for while another one-shot is still sounding is dropped, not queued.
        if (sl::AudioSource* sfx = audioSource_SFX.get(); sfx && clip && sfx->oneShots().empty())
            sfx->PlayOneShot(clip);
        break;
    case AudioType::Ambient:
        if (sl::AudioSource* ambient = audioSource_ambient.get()) {
            ambient->clip = clip;
            ambient->loop = true;
        }
        break;
    case AudioType::VO:
        if (sl::AudioSource* vo = audioSource_VO.get()) {
            // Asking for a voice-over works as a pause switch: a playing clip is paused, and one
            // stopped partway goes on with the clip it has, ignoring the one passed in. The new
            // clip is used only when the position is 0 or no clip is set.
            if (vo->isPlaying()) {
                vo->Pause();
            } else if (vo->time() > 0 && vo->clip) {
                const double at = vo->time();
                vo->Play();
                // The position is read before Play and set again after it, so playback goes on
                // from the pause even if Play begins at the start.
                vo->SetTime(at);
            } else if (clip) {
                vo->clip = clip;
                vo->Play();
            }
        }
        break;
    case AudioType::BGM: break;
    }
}

void CamController::StartFadeOut(sl::AudioSource* source) {
    if (source) StartRoutine("FadeOutAudioSource", FadeOutAudioSource(sl::Ref<sl::AudioSource>(source)));
}

sl::Routine CamController::FadeOutAudioSource(sl::Ref<sl::AudioSource> source) {
    // The reference is asked again each frame, so the fade simply ends if the source has gone in
    // the meantime.
    while (sl::AudioSource* s = source.get()) {
        // Volume falls by 1 per second of scaled time: a source at 0.5 is silent after half a
        // second.
        s->volume -= sl::World::Get().time.deltaTime;
        if (s->volume <= 0) {
            s->Stop();
            s->SetTime(0);
            const sl::Slider* slider = s == audioSource_VO.get()        ? slider_volumeVO.get()
                                       : s == audioSource_BGM.get()     ? slider_volumeBGM.get()
                                       : s == audioSource_ambient.get() ? slider_volumeAmbient.get()
                                                                        : nullptr;
            // The fade has used up the volume, so the level of the matching slider is put back for
            // the next clip; a source that belongs to none of the three sliders gets full volume.
            s->volume = slider ? slider->normalizedValue() : 1.f;
            // Judged when the fade ends, so it applies to the body focused by then. Planet 1 plays
            // its ambient sound at half level: a slider at 0.8 gives 0.4.
            if (s == audioSource_ambient.get() && PlanetIndex() == 1) s->volume *= 0.5f;
            // The end of any fade starts both channels if they have a clip and are silent, so
            // music that had stopped comes back here too.
            for (sl::AudioSource* channel : {audioSource_BGM.get(), audioSource_ambient.get()})
                if (channel && channel->clip && !channel->isPlaying()) channel->Play();
            co_return;
        }
        co_await sl::NextFrame();
    }
}

// =============================================================================================
// Scene change
// =============================================================================================

void CamController::LoadLevel(int levelNum) {
    sl::SceneManager& scenes = sl::World::Get().scenes();
    const std::string name = scenes.NameOfBuildIndex(levelNum);
    // A build index without a scene name is ignored and the present scene stays.
    if (name.empty()) return;
    // The ArvrManager does the switch when there is one; the direct load that replaces the present
    // scene is the fallback.
    if (ArvrManager* switcher = ArvrManager::instance()) switcher->loadScene(name);
    else scenes.LoadScene(name, sl::LoadSceneMode::Single);
}

void CamController::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    // The first list holds what changes while running, the second the rigs, bodies and flight
    // settings, the third the interface, sound and Sun parts. A field added to this class shows in
    // the inspector only once it is named in one of them.
    SL_FIELDS(in, state, viewMode, isObjectInFocus, isRevolving, currentBody, camPosTarget, camLookTarget,
              tempCamTarget, tempCamLookTarget, zoomTarget, activeCamera, curNavIndex, navTimer, pendingUnfocus,
              planetButtonTapped, planetButtonCooldown, tapCooldown, doubleTapTimer, dragAmtX, dragAmtY,
              origRayHitPoint, objectRayHitPoint, objectDistance, sunDistance, alignedPositions, tempPlanetRotSpd,
              curAtmosIntensity, renderSunAtmos, planetButtonColors, isFirstStructure, curRotSpdMultiplier,
              lastGenRevSpd, curOrbitPlanetIndex, isSliderChangeAllowed, isUIMinimized, lastPlanetToggle,
              lastStructureToggle, revolutionAngles);
    SL_FIELDS(in, camera_main, camera_sub, camPos_aligned, camLook_aligned, camPos_orbit, camLook_orbit, planets, sun,
              moon, asteroidBelt, relativeSun, planetSelectionMenu, flare_sunDistance, flare_sunFocus, revolutionSpeeds,
              namePoints_aligned, namePoints_orbit, orbitLines, text_planetNames, planetButtonsText,
              planetAtmosphereMeshRenderer, soundBar, flySpeed, focusSpeed, lookSpeed, planetZoomSpeed, minDistance,
              orbitCalculator, button_previous, button_next, backGuard);
    SL_FIELDS(in, canvas_dial, canvas_objectFocus, canvas_dragArea, canvas_orbitView, canvas_rightMenu, canvas_general,
              button_structReset, canvas_planetNames, toggle_info, toggle_structure, toggle_xray, toggle_noXray,
              toggle_earthDayNight, toggle_moonVisibility, toggle_UIDisplay, toggle_panelDesc, toggle_infoOn,
              toggle_infoOff, toggle_alignedView, toggle_orbitView, toggles_rightMenu, canvases_rightMenu, rightMenuTop,
              rightMenuStep, text_objectName, text_objectDesc, descriptionFontSize, text_lightPercent,
              text_viewIndicator, img_objectSymbol, panel_objectDescription, slider_objectZoom, slider_planetRot,
              slider_lighting, slider_earthDayNight, slider_volumeVO, slider_volumeAmbient, slider_volumeBGM,
              slider_revolution, button_sliderHead_zoom, button_sliderHead_rotation, button_sliderHead_lighting,
              button_sliderHead_volumeVO, button_sliderHead_volumeAmbient, button_sliderHead_volumeBGM,
              button_sliderHead_revolution, button_sliderHead_navigation, toggle_VO, toggle_BGM, toggle_Ambient,
              panel_slider_volumeVO, panel_slider_volumeBGM, panel_slider_volumeAmbient, audioSource_SFX,
              audioSource_VO, audioSource_BGM, audioSource_ambient, toggle_revGen, toggle_revIndiv, toggle_planetDummy,
              toggles_planetSymbols, canvases_structureLabels, canvas_structureLabels, dialObjects, leftUIParent,
              bottomUIParent, rightMenuAnimator, sun_mesh, sun_fx, sun_atmosphere, renderer_sunAtmosphere,
              particles_sunFX);
}

} // namespace starlume
