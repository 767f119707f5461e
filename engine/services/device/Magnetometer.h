#pragma once
// The magnetic field sensor. A desktop has none: readings are fed by tests and by the automation
// script step {"magnet": [x, y, z]} and queue up until a reader takes the latest one. Feeding and
// reading are thread-safe.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace sl {

struct MagnetReading {
    float x = 0.0f, y = 0.0f, z = 0.0f; // microtesla, device axes
    double timestamp = 0.0; // seconds

    bool operator==(const MagnetReading&) const = default;
};

class Magnetometer {
public:
    void Feed(MagnetReading reading);
    // The newest reading; older queued ones are dropped. Once the queue is empty the last reading
    // taken is returned again; absent until something was fed.
    std::optional<MagnetReading> Latest();
    std::size_t queued() const;
    // Whether a reader has switched the sensor on (a phone powers it only while it is read).
    bool switchedOn = false;

private:
    mutable std::mutex mutex_;
    std::deque<MagnetReading> queue_;
    std::optional<MagnetReading> last_;
};

enum class ScriptStepOutcome { NotThisStep, Applied, Invalid };

// Feeds the reading of a script step {"magnet": [x, y, z]} stamped with `timestamp`. Steps
// without "magnet" are not this step; a "magnet" that is not three finite numbers is invalid and
// feeds nothing.
ScriptStepOutcome ApplyMagnetStep(const nlohmann::json& step, Magnetometer& magnetometer, double timestamp);

} // namespace sl
