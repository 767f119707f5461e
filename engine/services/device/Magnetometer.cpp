#include "engine/services/device/Magnetometer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace sl {

void Magnetometer::Feed(MagnetReading reading) {
    std::lock_guard lock(mutex_);
    queue_.push_back(reading);
}

std::optional<MagnetReading> Magnetometer::Latest() {
    std::lock_guard lock(mutex_);
    if (!queue_.empty()) {
        last_ = queue_.back();
        queue_.clear();
    }
    return last_;
}

std::size_t Magnetometer::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

ScriptStepOutcome ApplyMagnetStep(const nlohmann::json& step, Magnetometer& magnetometer, double timestamp) {
    if (!step.is_object() || !step.contains("magnet")) return ScriptStepOutcome::NotThisStep;
    const nlohmann::json& value = step["magnet"];
    float axes[3] = {};
    bool valid = value.is_array() && value.size() == 3;
    for (std::size_t i = 0; valid && i < 3; ++i) {
        valid = value[i].is_number() && std::isfinite(value[i].get<double>());
        if (valid) axes[i] = value[i].get<float>();
    }
    if (!valid) {
        log::Warn("Script step ignored: \"magnet\" must be three numbers, got {}", value.dump());
        return ScriptStepOutcome::Invalid;
    }
    magnetometer.Feed({axes[0], axes[1], axes[2], timestamp});
    return ScriptStepOutcome::Applied;
}

} // namespace sl
