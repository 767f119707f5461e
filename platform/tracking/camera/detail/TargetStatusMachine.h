#pragma once
// A card's status from one frame's observation, with hysteresis so that a card in view does not
// flicker between found and lost (each found event replays the card's intro):
//   first sighting          -> DETECTED, then TRACKED while it is followed
//   weak for a while        -> LIMITED, back to TRACKED after a few good frames
//   unseen for a few frames -> EXTENDED_TRACKED holding the last pose, then NO_POSE
#include "platform/tracking/TrackingStatus.h"

namespace starlume::tracking::camera {

enum class Sighting {
    Good, // found with plenty of supporting points
    Weak, // found, but on few points: the pose is doubtful
    Missing, // not found in this frame
};

struct StatusTiming {
    int extendedFrames = 12; // frames a lost card holds its last pose before NO_POSE
    int weakFramesToLimit = 8; // consecutive weak frames before LIMITED
    int goodFramesToRecover = 3;
};

class TargetStatusMachine {
public:
    TargetStatusMachine() = default;
    explicit TargetStatusMachine(StatusTiming timing) : timing_(timing) {}
    TrackingStatus Update(Sighting sighting);
    TrackingStatus Status() const { return status_; }
    void Reset() { *this = TargetStatusMachine(timing_); }

private:
    StatusTiming timing_;
    TrackingStatus status_ = TrackingStatus::NO_POSE;
    int missing_ = 0;
    int weak_ = 0;
    int good_ = 0;
};

} // namespace starlume::tracking::camera
