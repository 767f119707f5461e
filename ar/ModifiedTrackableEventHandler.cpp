#include "ar/ModifiedTrackableEventHandler.h"

#include "ar/IMarkerScript.h"
#include "ar/PlanetsARManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

namespace starlume {

void ModifiedTrackableEventHandler::Start() {
    auto* card = GetComponent<tracking::ImageTargetBehaviour>();
    trackable = sl::Ref<tracking::ImageTargetBehaviour>(card);
    if (card) card->RegisterTrackableEventHandler(this);
}

void ModifiedTrackableEventHandler::OnDestroy() {
    if (auto* card = trackable.get()) card->UnregisterTrackableEventHandler(this);
}

void ModifiedTrackableEventHandler::OnTrackableStateChanged(tracking::TrackingStatus, tracking::TrackingStatus next) {
    // Every change is handled: a change between two found statuses runs the found steps again.
    if (tracking::IsFound(next)) {
        BuildContent();
        OnTrackingFound();
        SetHiddenUIs(true);
    } else {
        OnTrackingLost();
        SetHiddenUIs(false);
    }
}

void ModifiedTrackableEventHandler::BuildContent() {
    // Its components start as it is built: the marker hears of the find as one built with the scene.
    if (sl::Scene* scene = gameObject()->scene(); scene && scene->hasDeferred())
        scene->BuildDeferred(gameObject()->Path());
}

void ModifiedTrackableEventHandler::SetContentEnabled(bool enabled) {
    for (auto* r : gameObject()->GetComponentsInChildren<sl::Renderer>(true)) r->SetEnabled(enabled);
    for (auto* c : gameObject()->GetComponentsInChildren<sl::Collider>(true)) c->SetEnabled(enabled);
}

void ModifiedTrackableEventHandler::SetHiddenUIs(bool shown) {
    for (auto& ui : hiddenUIs)
        if (auto* go = ui.get()) go->SetActive(shown);
}

namespace {
IMarkerScript* MarkerOf(sl::GameObject* go) {
    for (auto& c : go->components())
        if (auto* m = dynamic_cast<IMarkerScript*>(c.get()); m && !c->IsPendingDestroy()) return m;
    return nullptr;
}
} // namespace

void ModifiedTrackableEventHandler::OnTrackingFound() {
    SetContentEnabled(true);
    if (gameObject()->name() == "Sun")
        if (auto* manager = PlanetsARManager::Instance()) manager->isSunDetected = true;
    if (IMarkerScript* marker = MarkerOf(gameObject())) marker->OnMarkerEnable();
    else sl::log::Error("card \"{}\" has no marker to tell that it was found", gameObject()->name());
}

void ModifiedTrackableEventHandler::OnTrackingLost() {
    SetContentEnabled(false);
    if (gameObject()->name() == "Sun")
        if (auto* manager = PlanetsARManager::Instance()) manager->isSunDetected = false;
    if (IMarkerScript* marker = MarkerOf(gameObject())) marker->OnMarkerDisable();
}

void ModifiedTrackableEventHandler::OnRestart() {
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void ModifiedTrackableEventHandler::Inspect(sl::Inspector& in) {
    in.Value("hiddenUIs", hiddenUIs);
    in.Value("trackable", trackable);
}

} // namespace starlume
