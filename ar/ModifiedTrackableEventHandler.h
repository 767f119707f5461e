#pragma once
// The card handler: receives every status change of its card from the tracking kit, shows or
// hides the card's content and forwards the change to the card's marker. The menu scene builds a
// card's content (its marker, model and panels) as a part of its own, keyed by the card's path:
// the handler builds it when the card is first found.
#include <vector>

#include "engine/core/Component.h"
#include "platform/tracking/ImageTargetBehaviour.h"

namespace starlume {

class ModifiedTrackableEventHandler : public sl::Behaviour, public tracking::ITrackableEventHandler {
    SL_COMPONENT(ModifiedTrackableEventHandler, sl::Behaviour)
public:
    // Objects shown only while the card is found.
    std::vector<sl::Ref<sl::GameObject>> hiddenUIs;
    // The kit's card component on the same object, found at start-up.
    sl::Ref<tracking::ImageTargetBehaviour> trackable;

    void Start() override;
    void OnDestroy() override;
    void OnTrackableStateChanged(tracking::TrackingStatus previous, tracking::TrackingStatus next) override;
    // Deactivates the card's object and activates it again at once.
    void OnRestart();
    void Inspect(sl::Inspector& in) override;

protected:
    virtual void OnTrackingFound();
    virtual void OnTrackingLost();
    void SetContentEnabled(bool enabled);
    void BuildContent();
    void SetHiddenUIs(bool shown);
};

// A card without a body marker: the same showing and hiding, nothing forwarded.
class DummyTrackable : public ModifiedTrackableEventHandler {
    SL_COMPONENT(DummyTrackable, ModifiedTrackableEventHandler)
protected:
    void OnTrackingFound() override { SetContentEnabled(true); }
    void OnTrackingLost() override { SetContentEnabled(false); }
};

} // namespace starlume
