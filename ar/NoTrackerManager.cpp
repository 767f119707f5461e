#include "ar/NoTrackerManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/world/World.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume {

using tracking::TrackingKit;

void NoTrackerManager::Start() {
    // Nothing stands on the plane before a placement.
    if (sl::GameObject* e = earth.get()) e->SetActive(false);
    if (sl::GameObject* m = mercury.get()) m->SetActive(false);
    ShowHint({});
    StartRoutine("Test", Test());
}

sl::Routine NoTrackerManager::Test() {
    OnTrackingStarted();
    co_await sl::NextFrame();
}

void NoTrackerManager::OnTrackingStarted() {
    TrackingKit& kit = TrackingKit::Instance();
    if (!kit.hasDeviceTracker() || !kit.hasGroundPlaneTracker()) {
        sl::log::Info("markerless AR: the ground plane is not supported on this device");
        ShowHint("This camera cannot find a ground plane.");
        return;
    }
    if (!kit.deviceTrackerActive()) kit.SetDeviceTrackerEnabled(true);
    if (!kit.deviceTrackerActive()) {
        sl::log::Info("markerless AR: the ground plane needs the device tracker, which is not running");
        return;
    }
    if (!kit.groundPlaneTrackerActive()) kit.SetGroundPlaneTrackerEnabled(true);
}

void NoTrackerManager::SetEarth() { Place(earth.get(), mercury.get()); }
void NoTrackerManager::SetMercury() { Place(mercury.get(), earth.get()); }

void NoTrackerManager::Place(sl::GameObject* shown, sl::GameObject* hidden) {
    if (hidden) hidden->SetActive(false);
    const sl::Screen& screen = sl::World::Get().screen;
    const sl::Vector2 centre{static_cast<float>(screen.width / 2), static_cast<float>(screen.height / 2)};
    const tracking::PlaneHit hit = TrackingKit::Instance().HitTestPlane(centre);
    isPlaced = hit.found;
    if (!hit.found) {
        if (shown) shown->SetActive(false);
        ShowHint(hit.problem);
        return;
    }
    if (sl::GameObject* anchor = planeFinder.get()) anchor->transform()->SetPosition(hit.point);
    if (shown) shown->SetActive(true);
    problem.clear();
    if (sl::Text* t = hintText.get()) t->gameObject()->SetActive(false);
}

void NoTrackerManager::ShowHint(const std::string& why) {
    problem = why;
    sl::Text* t = hintText.get();
    if (!t) return;
    t->gameObject()->SetActive(true);
    t->text = why.empty() ? std::string(kHint) : std::string(kHint) + ". " + why;
}

void NoTrackerManager::OnDestroy() {
    // The trackers run for this scene only.
    TrackingKit& kit = TrackingKit::Instance();
    if (kit.groundPlaneTrackerActive()) kit.SetGroundPlaneTrackerEnabled(false);
    if (kit.deviceTrackerActive()) kit.SetDeviceTrackerEnabled(false);
}

void NoTrackerManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, earth, mercury, planeFinder, floatingParent, groundParent, hintText, isPlaced, problem);
}

} // namespace starlume
