#pragma once
// The tracking kit's card component: one per printed card. It keeps the card's current status and
// tells its receivers (the card handler) of every change.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/tracking/TrackingStatus.h"

namespace starlume::tracking {

struct ITrackableEventHandler {
    virtual ~ITrackableEventHandler() = default;
    virtual void OnTrackableStateChanged(TrackingStatus previous, TrackingStatus next) = 0;
};

class ImageTargetBehaviour : public sl::Behaviour {
    SL_COMPONENT(ImageTargetBehaviour, sl::Behaviour)
public:
    // The dataset's target name; empty means the object's name.
    std::string targetName;
    const std::string& name() const;

    TrackingStatus status() const { return status_; }
    void RegisterTrackableEventHandler(ITrackableEventHandler* handler);
    void UnregisterTrackableEventHandler(ITrackableEventHandler* handler);

    // The kit reports a status; receivers hear every report whose status differs from the last.
    void SetStatus(TrackingStatus next);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(sl::Inspector& in) override;

private:
    TrackingStatus status_ = TrackingStatus::NO_POSE;
    std::vector<ITrackableEventHandler*> handlers_;
};

} // namespace starlume::tracking
