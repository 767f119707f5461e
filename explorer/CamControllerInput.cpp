// The camera controller's input: navigation requests (planet buttons, previous / next, the
// navigator dial), taps that pick a body, drags that turn the camera, pinches and the zoom dial.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/World.h"
#include "explorer/CamController.h"
#include "explorer/Structure.h"
#include "explorer/navigators/QuarterRadialSlider.h"
#include "shell/MainMenu.h"

namespace starlume {
namespace {

// The main menu's side panel is put away (the menu keeps this state as isSidePanelOpen: true
// while the panel is closed). Without a menu there is no panel in the way.
bool SidePanelClosed() {
    Korvin::MainMenu* menu = Korvin::MainMenu::instance();
    return !menu || menu->isSidePanelOpen;
}

} // namespace

// =============================================================================================
// Navigation
// =============================================================================================

sl::Transform* CamController::NavigationTarget(int index) const {
    return index >= 0 && index <= kSun ? PlanetAt(index) : nullptr;
}

void CamController::GoToPlanetIndex(int planetIndex) {
    if (planetButtonTapped || !StructureHideDone() || !NavigationTarget(planetIndex)) return;
    planetButtonTapped = true;
    navTimer = 0.0001f;
    curNavIndex = planetIndex;
    if (QuarterRadialSlider* navigator = button_sliderHead_navigation.get()) navigator->SetIndex(planetIndex);
    pendingUnfocus = true;
}

void CamController::RefreshArrows(int fromIndex) {
    const bool sunFocused = IsSunFocused();
    const bool previous = !sunFocused && fromIndex - 1 >= 0;
    const bool next = !sunFocused && fromIndex >= 0 && fromIndex + 1 <= kPlanets - 1;
    const std::pair<sl::Button*, bool> arrows[] = {{button_previous.get(), previous}, {button_next.get(), next}};
    for (const auto& [button, on] : arrows) {
        if (!button) continue;
        button->interactable = on;
        sl::Transform* icon = button->transform()->childCount() > 0 ? button->transform()->GetChild(0) : nullptr;
        if (icon)
            if (auto* image = icon->gameObject()->GetComponent<sl::Graphic>())
                image->color = sl::Color(1, 1, 1, on ? 1.f : 0.1f);
    }
}

void CamController::HandleButton_Navigation(int direction) {
    if (direction == 0 || state != 1) {
        RefreshArrows(PlanetIndex());
        return;
    }
    // A step counts from the body a pending request names, else from the body in view; with no
    // timer running there is no request, whatever curNavIndex still says.
    const int from = navTimer > 0 && NavigationTarget(curNavIndex) ? curNavIndex : PlanetIndex();
    const int target = from + direction;
    // From the Moon (9) "previous" is the Sun (8); past Neptune or before Mercury is nothing.
    if (!NavigationTarget(target) || (target == kSun && from != kMoon)) return;
    curNavIndex = target;
    navTimer = 0.0001f;
    pendingUnfocus = true;
    if (QuarterRadialSlider* navigator = button_sliderHead_navigation.get()) navigator->SetIndex(curNavIndex);
    RefreshArrows(curNavIndex);
}

void CamController::UpdateNavigation() {
    if (navTimer <= 0) return;
    navTimer += sl::World::Get().time.deltaTime;
    if (navTimer <= kNavigationDelay || state != 1 || currentBody.empty()) return;
    sl::Transform* target = NavigationTarget(curNavIndex);
    if (!target || curNavIndex == PlanetIndex()) {
        // A request that names nothing, or the body already in view, is dropped.
        curNavIndex = -1;
        navTimer = 0;
        pendingUnfocus = false;
        return;
    }
    if (!IsInfoOn()) {
        if (toggle_info) toggle_info->SetIsOn(true);
        return;
    }
    const bool meshShown = (currentBody._meshLOD0 && currentBody._meshLOD0->gameObject()->activeInHierarchy()) ||
                           (currentBody._xRay && currentBody._xRay->gameObject()->activeInHierarchy());
    if (!meshShown || !StructureHideDone()) return;
    Unfocus();
    Focus(target);
    curNavIndex = -1;
    navTimer = 0;
    pendingUnfocus = false;
}

// =============================================================================================
// Taps, drags and pinches
// =============================================================================================

void CamController::CheckTap() {
    sl::World& world = sl::World::Get();
    sl::Input& input = world.input();
    if (!input.GetMouseButtonDown(0) || !SidePanelClosed()) return;
    const sl::Vector2 p = input.mousePosition();
    // A tap on a control is the control's; only the drag surface lets taps through to the bodies.
    if (sl::GameObject* ui = world.eventSystem().RaycastUI(p);
        ui && !(canvas_dragArea && ui->transform()->IsChildOf(canvas_dragArea->transform())))
        return;
    tapCooldown = 0;
    sl::Camera* camera = RigCamera(camera_main);
    if (!camera) return;
    sl::RaycastHit hit;
    if (!sl::physics::Raycast(camera->ScreenPointToRay(p), hit) || !hit.collider) return;
    sl::Transform* t = hit.transform();
    if (!hit.collider->gameObject()->CompareTag("Planet") || t == currentBody._body.get()) return;
    // One tap selects: a learner taps a planet once to fly to it.
    if (t->gameObject()->name() == "Sun") Focus(t);
    else if (t->gameObject()->name() != "Moon") Focus(hit);
}

void CamController::CheckDrag(sl::Vector2 pointerDelta) {
    const float dt = sl::World::Get().time.deltaTime;
    dragAmtX += pointerDelta.x * 1.5f * dt;
    dragAmtY += pointerDelta.y * 1.5f * dt;
}

void CamController::OrbitByDrag() {
    if (dragAmtX == 0 && dragAmtY == 0) return;
    const bool structureOn = toggle_structure && toggle_structure->isOn();
    if (state == 1 && !structureOn && camera_sub && currentBody._body) {
        const sl::Vector3 centre = currentBody._body->position();
        camera_sub->RotateAround(centre, -camera_sub->right(), dragAmtY);
        camera_sub->RotateAround(centre, camera_sub->up(), dragAmtX);
    } else if (state == 0 && viewMode == ViewMode::Orbit && camera_main) {
        camera_main->RotateAround(sl::Vector3::Zero(), -camera_main->right(), dragAmtY);
        camera_main->RotateAround(sl::Vector3::Zero(), sl::Vector3::Up(), dragAmtX);
    }
}

void CamController::DecayDrag() {
    const float dt = sl::World::Get().time.deltaTime;
    dragAmtX = std::lerp(dragAmtX, 0.f, std::min(dt, 1.f));
    dragAmtY = std::lerp(dragAmtY, 0.f, std::min(dt, 1.f));
    if (std::fabs(dragAmtX) < 1e-4f) dragAmtX = 0;
    if (std::fabs(dragAmtY) < 1e-4f) dragAmtY = 0;
    sl::Transform* aim = zoomTarget.get();
    if (!aim) return;
    hits_ = sl::physics::RaycastAll(sl::Ray{aim->position(), aim->forward()}, 1000);
    for (const sl::RaycastHit& hit : hits_) {
        if (!hit.collider || !hit.collider->gameObject()->CompareTag("PlanetRadiusCollider")) continue;
        const bool qualifies = state == 1 || (viewMode == ViewMode::Orbit && hit.collider->name() == "Sun_Mesh");
        if (qualifies) objectRayHitPoint = hit.point;
    }
}

void CamController::CheckPinch() {
    const float ratio = sl::World::Get().input().pinchRatio();
    sl::Slider* zoom = slider_objectZoom.get();
    // The aligned overview has no zoom: its row of planets stays framed.
    if (ratio == 1 || !zoom || (state == 0 && viewMode == ViewMode::Aligned)) return;
    // The window's two-finger pinch arrives as the ratio of the fingers' distances; the change of
    // distance is taken as a share of the screen, as a touch screen's fingers would give it.
    float delta = (ratio - 1) * 0.25f * 500;
    if (IsSunFocused()) delta *= 15;
    const float dt = std::max(sl::World::Get().time.deltaTime, 1.f / 60.f);
    zoom->SetValue(std::clamp(zoom->value() + delta * planetZoomSpeed * dt, zoom->minValue, zoom->maxValue));
    if (QuarterRadialSlider* head = button_sliderHead_zoom.get()) head->Set(zoom->normalizedValue());
}

// =============================================================================================
// Zoom
// =============================================================================================

void CamController::HandleSlider_ObjectZoom(float val) {
    sl::Slider* zoom = slider_objectZoom.get();
    sl::Transform* aim = zoomTarget.get();
    if (!zoom || !aim) return;
    const float n = zoom->normalizedValue();
    const float q = zoom->minValue + (zoom->maxValue - zoom->minValue) * 0.75f;
    float distance = val;
    sl::Transform* rig = state == 1 ? camera_sub.get() : camera_main.get();
    if (state == 1) {
        if (IsSunFocused() && n > 0.75f) distance = val + (val - q) * (val - q);
    } else {
        if (n > 0.75f) distance = val + std::pow(std::max(val - q, 0.f), 1.7f);
        if (canvas_planetNames) canvas_planetNames->SetActive(n < 0.75f);
    }
    if (rig) aim->SetPosition(objectRayHitPoint - rig->forward() * distance);
    if (QuarterRadialSlider* head = button_sliderHead_zoom.get()) head->Set(n);
}

void CamController::HandleDrag_ObjectZoom() {
    const QuarterRadialSlider* head = button_sliderHead_zoom.get();
    sl::Slider* zoom = slider_objectZoom.get();
    if (head && head->img_fill && zoom) zoom->SetNormalizedValue(1 - 4 * head->img_fill->fillAmount);
}

void CamController::HandleButton_Zoom(int direction) {
    sl::Slider* zoom = slider_objectZoom.get();
    if (!zoom) return;
    if (direction < 0) zoom->SetNormalizedValue(0.999f);
    else if (direction > 0) zoom->SetNormalizedValue(0.001f);
    if (QuarterRadialSlider* head = button_sliderHead_zoom.get()) head->Set(zoom->normalizedValue());
}

void CamController::HandleButton_ZoomDefault() {
    if (sl::Slider* zoom = slider_objectZoom.get()) {
        zoom->SetNormalizedValue(0.33f);
        if (QuarterRadialSlider* head = button_sliderHead_zoom.get()) head->Set(zoom->normalizedValue());
    }
}

} // namespace starlume
