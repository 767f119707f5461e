#include "engine/services/device/Attitude.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace sl {
namespace {

// Yaw and roll wrapped into -180..180.
float Wrap(float degrees) {
    float d = std::fmod(degrees + 180.f, 360.f);
    if (d < 0) d += 360.f;
    return d - 180.f;
}

} // namespace

void Attitude::Set(AttitudeReading reading) {
    current_.pitch = std::clamp(reading.pitch, -kPitchLimit, kPitchLimit);
    current_.yaw = Wrap(reading.yaw);
    current_.roll = Wrap(reading.roll);
}

void Attitude::Turn(float pitch, float yaw, float roll) {
    Set({current_.pitch + pitch, current_.yaw + yaw, current_.roll + roll});
}

ScriptStepOutcome ApplyAttitudeStep(const nlohmann::json& step, Attitude& attitude) {
    if (!step.is_object() || !step.contains("attitude")) return ScriptStepOutcome::NotThisStep;
    const nlohmann::json& value = step["attitude"];
    float angles[3] = {};
    bool valid = value.is_array() && value.size() == 3;
    for (std::size_t i = 0; valid && i < 3; ++i) {
        valid =
            value[i].is_number() && std::isfinite(value[i].get<double>()) && std::abs(value[i].get<double>()) <= 1e6;
        if (valid) angles[i] = value[i].get<float>();
    }
    if (!valid) {
        log::Warn("Script step ignored: \"attitude\" must be three numbers of degrees, got {}", value.dump());
        return ScriptStepOutcome::Invalid;
    }
    attitude.Set({angles[0], angles[1], angles[2]});
    return ScriptStepOutcome::Applied;
}

} // namespace sl
