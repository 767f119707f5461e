#pragma once
// The head orientation a phone's gyroscope would give: pitch, yaw and roll in degrees (pitch
// positive looking down, yaw positive turning right). A desktop has no gyroscope: the window turns
// the head with a right-button drag, scripts set it with {"attitude": [pitch, yaw, roll]}, and a
// sensor feed can write here later. Pitch is held within -89..89 so the head never flips over.
#include <nlohmann/json_fwd.hpp>

#include "engine/services/device/Magnetometer.h"

namespace sl {

struct AttitudeReading {
    float pitch = 0, yaw = 0, roll = 0; // degrees

    bool operator==(const AttitudeReading&) const = default;
};

class Attitude {
public:
    static constexpr float kPitchLimit = 89;

    void Set(AttitudeReading reading);
    // Turns the head by the given degrees (a drag, a held arrow key).
    void Turn(float pitch, float yaw, float roll = 0);
    AttitudeReading current() const { return current_; }

private:
    AttitudeReading current_;
};

// Sets the attitude of a script step {"attitude": [pitch, yaw, roll]}; steps without "attitude"
// are not this step, and one that is not three finite numbers is invalid and changes nothing.
ScriptStepOutcome ApplyAttitudeStep(const nlohmann::json& step, Attitude& attitude);

} // namespace sl
