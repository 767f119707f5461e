/*
 * Turns what the user looks at into what a click does. Each physics step refits the reticle, casts
 * a ray from the head and leaves the result in `clickStatus` and `currentCollider`; OnClick reads
 * them later, so a click acts on the last step's gaze. Clicks come straight from the magnet's
 * signal, or from Update behind a cooldown. `isMovable` is shared as well: the move routine clears
 * it while the rig travels, which holds back a second move and leaves the move and narration hints
 * unwritten. None of the gaze works until `centerCamera` is set, which Start does from the rig.
 */
#include "vr/VRManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ar/GlobalARManager.h"
#include "ar/cutaway/CutawayScript.h"
#include "ar/narration/AudioPlayerButton.h"
#include "content/SceneNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/ServiceContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/World.h"
#include "shell/ArvrManager.h"
#include "shell/SceneOps.h"
#include "vr/MagnetSensor.h"
#include "vr/VRCamera.h"
#include "vr/VROrbitPlanet.h"

namespace starlume {
namespace {

using State = GlobalARManager::SceneState;
namespace names = scene_names;

// Returned by reference, so that Awake and OnDestroy can write the current manager as well as
// instance() read it.
VRManager*& Slot() { return sl::WorldLocal<VRManager, VRManager*>(); }

constexpr int kUiLayer = 5;
constexpr float kMoveSeconds = 2;
const sl::Color kStepIdle = sl::Color::White();
const sl::Color kStepAtEnd{1, 0, 0, 1};

void Recolour(const sl::Ref<sl::Image>& image, sl::Color c) {
    if (sl::Image* i = image.get()) i->color = c;
}

AudioPlayerButton* NarrationButtonOf(sl::GameObject* planet) {
    return planet ? planet->GetComponentInChildren<AudioPlayerButton>(true) : nullptr;
}

void SetRenderer(sl::GameObject* go, bool on) {
    if (!go) return;
    if (auto* r = go->GetComponent<sl::MeshRenderer>()) r->SetEnabled(on);
}

} // namespace

// %g keeps six significant digits and drops trailing zeros: 50 gives "50%", 66.92308 gives
// "66.9231%". Callers that want whole percents round first.
std::string PercentText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g%%", static_cast<double>(value));
    return buffer;
}

VRManager* VRManager::instance() { return Slot(); }

void VRManager::Awake() { Slot() = this; }

void VRManager::OnDestroy() {
    // The menu and the reticle were moved under the rig of the menu scene; they go with the scene
    // that made them.
    if (sl::GameObject* menu = VRMenuUI.get()) sl::Destroy(menu);
    if (sl::Canvas* canvas = VRReticleCanvas.get()) sl::Destroy(canvas->gameObject());
    // Both handlers capture `this`, so they are cut before the object goes.
    magnet_.Disconnect();
    leaving_.Disconnect();
    // Cleared only while it still points here, so that a manager that woke later keeps its place.
    if (Slot() == this) Slot() = nullptr;
}

sl::Transform* VRManager::Head() const {
    sl::GameObject* go = centerCamera.get();
    return go ? go->transform() : nullptr;
}

// Without a rig the menu stays where it is and `centerCamera` keeps its earlier value; the click
// and scene signals are connected either way.
void VRManager::Start() {
    VRCamera* rig = VRCamera::instance();
    if (rig) {
        if (sl::GameObject* pivot = rig->vrPivot.get()) pivot->transform()->SetPosition({0, 7, 0});
        if (sl::GameObject* menu = VRMenuUI.get()) {
            if (sl::GameObject* container = rig->vrCanvasContainer.get()) {
                menu->transform()->SetParent(container->transform(), false);
                menu->transform()->SetLocalPosition({0, 0, 0});
            }
            if (auto* canvas = menu->GetComponent<sl::Canvas>()) canvas->worldCamera = rig->centreCamera();
        }
        centerCamera = rig->vrCamera;
    }
    magnet_ = MagnetSensor::OnCardboardTrigger().Connect([this] { OnClick(); });
    if (ArvrManager* shell = ArvrManager::instance()) {
        leaving_ = shell->onLeavingScene.Connect([this] { isSceneActive = false; });
        // In the mixed scene the gaze can press the shell's canvases too. They are appended, so
        // MenuClick tries them after those already listed.
        if (shell::IsSceneLoaded(names::kMixedCombinedAR))
            for (auto& canvas : shell->raycastableCanvases) m_Raycasters.push_back(canvas);
    }
    FitReticleCanvas();
}

// The reticle's canvas hangs in front of the centre camera at its plane distance, sized so that
// its reference height fills the view: it stays in the middle of the view in both eyes.
void VRManager::FitReticleCanvas() {
    sl::Canvas* canvas = VRReticleCanvas.get();
    sl::Transform* head = Head();
    if (!canvas || !head) return;
    canvas->planeDistance = kReticleDistance;
    sl::Transform* t = canvas->transform();
    // This runs each physics step, so the parent is set only when it differs.
    if (t->parent() != head) t->SetParent(head, false);
    t->SetLocalPosition({0, 0, canvas->planeDistance});
    t->SetLocalRotation(sl::Quaternion::Identity());
    float fov = 60;
    if (auto* camera = head->gameObject()->GetComponent<sl::Camera>()) fov = camera->fieldOfView;
    // The view's height at distance d is 2 d tan(fov / 2): at 300 and 60 degrees about 346.4
    // units, so a reference height of 1080 gives a scale of about 0.32. The floor of 1 below keeps
    // a zero reference height from dividing.
    const float viewHeight = 2 * canvas->planeDistance * std::tan(fov * 0.5f * sl::mathf::Deg2Rad);
    const float scale = viewHeight / std::max(1.f, canvas->referenceResolution.y);
    t->SetLocalScale({scale, scale, scale});
}

void VRManager::SetReticle(const std::string& sprite, std::string_view hint) {
    if (sl::Image* r = reticle.get(); r && r->sprite != sprite) r->sprite = sprite;
    SetHint(hint);
}

// The hint's pill shows only while it has something to say. The gaze sets it every physics step,
// so it is written only when it changes.
void VRManager::SetHint(std::string_view hint) {
    sl::Text* t = reticleText.get();
    if (!t) return;
    if (t->text != hint) t->text.assign(hint);
    // True when the pill and the text disagree: shown with an empty hint, or hidden with one to
    // show.
    if (t->gameObject()->activeSelf() == hint.empty()) t->gameObject()->SetActive(!hint.empty());
}

void VRManager::ShowPointer(bool shown) { shell::SetShown(locationPointer.get(), shown); }

// Switches the renderer of the planet itself and of its first child; further children are left as
// they are.
void VRManager::Highlight(sl::GameObject* planet, bool on) {
    if (!planet) return;
    SetRenderer(planet, on);
    if (!planet->transform()->children().empty())
        SetRenderer(planet->transform()->children().front()->gameObject(), on);
}

void VRManager::FixedUpdate() {
    FitReticleCanvas();
    Gaze();
}

void VRManager::Gaze() {
    sl::Transform* head = Head();
    const bool vrScene = shell::IsSceneLoaded(names::kVRCombinedAR);
    // The VR scene takes precedence when both are loaded.
    const bool mixedScene = !vrScene && shell::IsSceneLoaded(names::kMixedCombinedAR);
    if (!head || (!vrScene && !mixedScene)) {
        clickStatus = "Menu";
        return;
    }
    sl::RaycastHit hit;
    const bool any = sl::physics::Raycast(sl::Ray(head->position(), head->forward()), hit);
    // Called on a miss too, with null, so that the target last looked at gets its exit. `hit` is
    // read only when the ray struck something.
    GazeEnterExit(any ? hit.collider->gameObject() : nullptr);
    if (vrScene) {
        GazeInVRScene(any, hit);
        return;
    }
    SetReticle(any ? reticleTap : reticleDefault, "");
    clickStatus = "Menu";
}

// The first matching name or tag decides. An object that matches none leaves the reticle, hint,
// pointer and status as the last step set them, apart from the two checks at the end.
void VRManager::GazeInVRScene(bool any, const sl::RaycastHit& hit) {
    sl::GameObject* seen = any ? hit.collider->gameObject() : nullptr;
    if (!seen) {
        SetReticle(reticleDefault, "");
        ShowPointer(false);
        clickStatus = "Menu";
    } else if (seen->name() == "VR Plane") {
        if (sl::Image* r = reticle.get(); r && r->sprite != reticleDefault) r->sprite = reticleDefault;
        // During a move neither the hint nor the marker's position is written, so "..." stays up
        // while the user looks at the floor.
        if (isMovable) {
            SetHint("Click to move");
            if (sl::GameObject* p = locationPointer.get()) p->transform()->SetPosition(hit.point);
        }
        ShowPointer(true);
        clickStatus = "Move";
    } else if (seen->name() == "UI Collider Quad") {
        SetReticle(reticleTap, "");
        ShowPointer(false);
        clickStatus = "Menu";
    } else if (seen->CompareTag("Planet")) {
        if (sl::Image* r = reticle.get(); r && r->sprite != reticleAudio) r->sprite = reticleAudio;
        if (isMovable) {
            const AudioPlayerButton* button = NarrationButtonOf(seen);
            SetHint(button && button->isPlaying ? "Click to pause audio" : "Click to play audio");
        }
        ShowPointer(false);
        clickStatus = "Inspect";
        sl::GameObject* before = currentCollider.get() ? currentCollider->gameObject() : nullptr;
        // Going from planet A to planet B in one step turns A off, then B on, and stores B, so the
        // check further down finds nothing to clear.
        if (before != seen) Highlight(before, false);
        Highlight(seen, true);
        currentCollider = hit.collider;
        hitTemp_ = hit;
    }
    // A planet looked away from is no longer highlighted, and is forgotten.
    if (sl::Collider* remembered = currentCollider.get(); remembered && remembered->gameObject() != seen) {
        Highlight(remembered->gameObject(), false);
        currentCollider.reset();
    }
    // Looking from a planet to an object that leaves the status alone must not keep "Inspect"
    // for a planet that is forgotten.
    if (clickStatus == "Inspect" && !currentCollider.get()) clickStatus = "Menu";
}

// The orbit view's targets grow while looked at: the gaze enters and leaves them as a pointer
// would.
void VRManager::GazeEnterExit(sl::GameObject* seen) {
    // Enter and exit come once per change of object, not once per step. The exit runs first:
    // passing between two colliders under one target gives OnUnhit, then OnHit, so the target ends
    // up growing.
    if (gazed_.get() == seen) return;
    if (sl::GameObject* before = gazed_.get())
        if (auto* target = before->GetComponentInParent<VROrbitPlanet>()) target->OnUnhit();
    gazed_ = seen;
    if (seen)
        if (auto* target = seen->GetComponentInParent<VROrbitPlanet>()) target->OnHit();
}

bool VRManager::PointerOverScreenUi() const {
    const sl::Vector2 p = sl::World::Get().input().mousePosition();
    // The list is shared with MenuClick. Each clears it before use, so nothing in it may be relied
    // on between calls.
    std::vector<sl::UiHit>& hits = const_cast<std::vector<sl::UiHit>&>(hits_);
    hits.clear();
    for (sl::Canvas* c : sl::EventSystem::Canvases())
        if (c->isRootCanvas() && c->renderMode != sl::RenderMode::WorldSpace)
            sl::EventSystem::RaycastCanvas(c, p, hits);
    return !hits.empty();
}

void VRManager::Update() {
    // Keys and the mouse are read each frame, so that a press shorter than a physics step counts.
    const sl::Input& in = sl::World::Get().input();
    if (keypressTimer >= keypressCooldown) {
        // Only the mouse is held back by screen UI under the pointer; the keys click wherever the
        // pointer rests.
        const bool pressed = in.GetKeyDown("RightAlt") || in.GetKeyDown("RightShift") ||
                             (in.GetMouseButtonDown(0) && !PointerOverScreenUi());
        if (pressed) {
            OnClick();
            keypressTimer = 0;
        }
    }
    // Counting stops once the timer reaches 1, so `keypressCooldown` has to stay at or below 1.
    // With 0.2 and frames of 0.02 s, about ten frames pass between accepted presses.
    if (keypressTimer < 1) keypressTimer += sl::World::Get().time.deltaTime;
}

// `clicks` goes up for each click received while the scene is active, even if nothing is under the
// reticle or a move is under way.
void VRManager::OnClick() {
    if (!isSceneActive) return;
    ++clicks;
    if (clickStatus == "Menu") {
        MenuClick();
    } else if (clickStatus == "Move") {
        if (isMovable) MoveCamera();
    } else if (clickStatus == "Inspect") {
        // The planet may be gone since the last physics step; the click then does nothing.
        sl::Collider* planet = currentCollider.get();
        if (AudioPlayerButton* button = planet ? NarrationButtonOf(planet->gameObject()) : nullptr) button->OnClick();
    }
}

// Sends a pointer event at the centre of the view to the canvases in list order; the first handler
// found ends the search.
void VRManager::MenuClick() {
    sl::Transform* head = Head();
    sl::Camera* camera = head ? head->gameObject()->GetComponent<sl::Camera>() : nullptr;
    if (!camera) return;
    const sl::Vector3 centre = camera->ViewportToScreenPoint({0.5f, 0.5f, 10000});
    sl::PointerEventData data;
    data.position = data.pressPosition = {centre.x, centre.y};
    hits_.clear();
    for (auto& ref : m_Raycasters) {
        const std::size_t first = hits_.size();
        sl::EventSystem::RaycastCanvas(ref.get(), data.position, hits_);
        // Front-most first, as a ray caster reports them.
        std::reverse(hits_.begin() + static_cast<std::ptrdiff_t>(first), hits_.end());
        for (const sl::UiHit& hit : hits_) {
            sl::GameObject* owner = nullptr;
            // On one hit a click handler is preferred to a drag handler, but a nearer hit's drag
            // handler still comes before a farther hit's click handler.
            if (auto* click = sl::FindHandler<sl::IPointerClickHandler>(hit.go, &owner)) {
                data.pointerPress = data.pointerCurrentRaycast = owner;
                click->OnPointerClick(data);
                // A button on layer 5 is clicked without being selected; a slider is selected
                // whatever its layer.
                if (owner->GetComponent<sl::Button>() && owner->layer() != kUiLayer)
                    sl::World::Get().eventSystem().SetSelected(owner);
                if (owner->GetComponent<sl::Slider>()) sl::World::Get().eventSystem().SetSelected(owner);
                return;
            }
            if (auto* drag = sl::FindHandler<sl::IDragHandler>(hit.go, &owner)) {
                data.pointerCurrentRaycast = owner;
                // A control that only drags gets a single drag event at the view's centre, with no
                // begin or end sent from here.
                data.dragging = true;
                drag->OnDrag(data);
                return;
            }
        }
    }
    // Nothing of the menu: in the mixed scene, a card model's cutaway under the gaze opens.
    sl::RaycastHit hit;
    if (GlobalARManager::CurrentState() != State::Mixed ||
        !sl::physics::Raycast(sl::Ray(head->position(), head->forward()), hit))
        return;
    if (auto* cutaway = hit.collider->gameObject()->GetComponentInParent<CutawayScript>()) {
        cutaway->isTapped = true;
        cutaway->OnActiveInterior();
    }
}

void VRManager::MoveCamera() { StartRoutine("IEMoveCamera", IEMoveCamera()); }

sl::Routine VRManager::IEMoveCamera() {
    VRCamera* rig = VRCamera::instance();
    sl::GameObject* pivot = rig ? rig->vrPivot.get() : nullptr;
    sl::GameObject* target = locationPointer.get();
    if (!pivot || !target) co_return;
    // The destination is read once, before the wait. Its height comes from the rig, not the
    // marker: a marker at (12, 0, -5) with `cameraHeight` 10 sends the pivot to (12, 10, -5).
    const sl::Vector3 to = target->transform()->position();
    sl::tween::Kill(pivot->transform());
    sl::tween::Move(pivot->transform(), {to.x, rig->cameraHeight, to.z}, kMoveSeconds)->SetEase(sl::Ease::OutCubic);
    SetHint("...");
    // Keeps OnClick from starting another move until the tween's time is up. MoveCamera does not
    // look at the flag itself, so other callers must.
    isMovable = false;
    co_await sl::WaitSeconds(kMoveSeconds);
    isMovable = true;
}

void VRManager::SetSliderValue(float nValue) {
    if (sl::Slider* s = speedSlider.get()) s->SetValue(nValue);
}

void VRManager::IncrementSliderValue(float nValue) {
    Recolour(speedPlus, kStepIdle);
    Recolour(speedMinus, kStepIdle);
    sl::Slider* s = speedSlider.get();
    if (!s) return;
    // The step is in the slider's own units, and the value is read back after it is set. On a
    // slider from 0 to 1, 0.85 plus 0.1 gives 0.95: the plus turns red and the text reads "95%".
    s->SetValue(s->value() + nValue);
    if (s->normalizedValue() < 0.1f) Recolour(speedMinus, kStepAtEnd);
    if (s->normalizedValue() > 0.9f) Recolour(speedPlus, kStepAtEnd);
    if (sl::Text* t = speedPercentageText.get()) t->text = PercentText(std::round(s->value() * 100));
}

// On a range of 5 to 15, 0.3 gives 5 + 10 x 0.3 = 8.
void VRManager::SetHeightSliderValue(float nValue) {
    // The value n of the way along the slider's range.
    if (sl::Slider* s = heightSlider.get()) s->SetValue(s->minValue + (s->maxValue - s->minValue) * nValue);
}

void VRManager::SetHeight(float step) {
    Recolour(zoomPlus, kStepIdle);
    Recolour(zoomMinus, kStepIdle);
    sl::Slider* s = heightSlider.get();
    if (!s) return;
    // Here the step is a share of the range, and the read-out runs the other way: 0.85 plus 0.1
    // gives 0.95, shown as "5%" with `zoomMinus` red. Another 0.1 is clamped to 1 and reads "0%".
    targetHeight = std::clamp(s->normalizedValue() + step, 0.f, 1.f);
    s->SetNormalizedValue(targetHeight);
    const float n = s->normalizedValue();
    // Whole percents: steps of a tenth from a start between them would read "66.9231%".
    if (sl::Text* t = zoomPercentageText.get()) t->text = PercentText(std::round((1 - n) * 100));
    if (n > 0.9f) Recolour(zoomMinus, kStepAtEnd);
    if (n < 0.1f) Recolour(zoomPlus, kStepAtEnd);
}

void VRManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, isSceneActive, clickStatus, isMovable, keypressCooldown, keypressTimer, centerCamera, reticle,
              reticleText, reticleDefault, reticleTap, reticleAudio, locationPointer, VRReticleCanvas, VRMenuUI,
              m_Raycasters, currentCollider, speedSlider, heightSlider, speedPlus, speedMinus, zoomPlus, zoomMinus,
              speedPercentageText, zoomPercentageText, targetHeight, clicks);
}

} // namespace starlume
