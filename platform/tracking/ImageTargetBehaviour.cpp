#include "platform/tracking/ImageTargetBehaviour.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "platform/tracking/TrackingKit.h"

namespace starlume::tracking {

const std::string& ImageTargetBehaviour::name() const {
    return targetName.empty() && gameObject() ? gameObject()->name() : targetName;
}

void ImageTargetBehaviour::RegisterTrackableEventHandler(ITrackableEventHandler* h) {
    if (h && std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) handlers_.push_back(h);
}

void ImageTargetBehaviour::UnregisterTrackableEventHandler(ITrackableEventHandler* h) { std::erase(handlers_, h); }

void ImageTargetBehaviour::SetStatus(TrackingStatus next) {
    TrackingStatus previous = status_;
    if (previous == next) return;
    status_ = next;
    auto handlers = handlers_; // a handler may unregister while it runs
    for (auto* h : handlers) h->OnTrackableStateChanged(previous, next);
}

void ImageTargetBehaviour::OnEnable() { TrackingKit::Instance().Register(this); }

void ImageTargetBehaviour::OnDisable() {
    TrackingKit::Instance().Unregister(this);
    // A card whose object goes away is no longer seen.
    status_ = TrackingStatus::NO_POSE;
}

void ImageTargetBehaviour::Inspect(sl::Inspector& in) {
    in.Value("targetName", name());
    in.Value("status", std::string(ToString(status_)));
}

} // namespace starlume::tracking
