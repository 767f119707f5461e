#include "platform/tracking/camera/detail/TargetStatusMachine.h"

namespace starlume::tracking::camera {

TrackingStatus TargetStatusMachine::Update(Sighting sighting) {
    using S = TrackingStatus;
    if (sighting == Sighting::Missing) {
        weak_ = good_ = 0;
        if (status_ == S::NO_POSE) return status_;
        ++missing_;
        if (missing_ > timing_.extendedFrames) status_ = S::NO_POSE;
        else if (IsFound(status_)) status_ = S::EXTENDED_TRACKED;
        return status_;
    }
    missing_ = 0;
    if (sighting == Sighting::Good) {
        weak_ = 0;
        ++good_;
    } else {
        good_ = 0;
        ++weak_;
    }
    switch (status_) {
    case S::NO_POSE:
        // A first sighting must be convincing; a weak one is not a card yet.
        if (sighting == Sighting::Good) status_ = S::DETECTED;
        break;
    case S::DETECTED:
    case S::TRACKED:
    case S::EXTENDED_TRACKED: status_ = weak_ >= timing_.weakFramesToLimit ? S::LIMITED : S::TRACKED; break;
    case S::LIMITED:
        if (good_ >= timing_.goodFramesToRecover) status_ = S::TRACKED;
        break;
    }
    return status_;
}

} // namespace starlume::tracking::camera
