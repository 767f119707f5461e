#pragma once
// Vibration. A desktop has no motor, so every request is recorded in a log that tests and the
// inspector read. A pattern alternates off and on durations in milliseconds, starting with off;
// the repeat index says where the pattern starts over (-1: play once).
#include <string>
#include <vector>

namespace sl {

struct VibrationRecord {
    enum class Kind { Vibrate, Cancel };
    Kind kind = Kind::Vibrate;
    std::vector<int> patternMs;
    int repeatIndex = -1;

    bool operator==(const VibrationRecord&) const = default;
};

class Vibrator {
public:
    // Vibrates for `durationMs` (recorded as the pattern {0, durationMs}). False for a negative
    // duration, which is not recorded.
    bool Vibrate(int durationMs);
    // False, and nothing recorded, for an empty pattern, a negative duration or a repeat index
    // outside the pattern.
    bool Vibrate(std::vector<int> patternMs, int repeatIndex = -1);
    void Cancel();

    const std::vector<VibrationRecord>& log() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    std::vector<VibrationRecord> log_;
};

} // namespace sl
