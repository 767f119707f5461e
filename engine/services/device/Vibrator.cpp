#include "engine/services/device/Vibrator.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace sl {

bool Vibrator::Vibrate(int durationMs) { return Vibrate({0, durationMs}, -1); }

bool Vibrator::Vibrate(std::vector<int> patternMs, int repeatIndex) {
    const bool valid = !patternMs.empty() &&
                       std::all_of(patternMs.begin(), patternMs.end(), [](int ms) { return ms >= 0; }) &&
                       repeatIndex >= -1 && repeatIndex < static_cast<int>(patternMs.size());
    if (!valid) {
        log::Warn("Vibration pattern refused: {} durations, repeat index {}", patternMs.size(), repeatIndex);
        return false;
    }
    log_.push_back({VibrationRecord::Kind::Vibrate, std::move(patternMs), repeatIndex});
    return true;
}

void Vibrator::Cancel() { log_.push_back({VibrationRecord::Kind::Cancel, {}, -1}); }

} // namespace sl
