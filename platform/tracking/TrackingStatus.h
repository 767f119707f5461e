#pragma once
// The statuses an image target (one printed card) reports, as the tracking kit names them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace starlume::tracking {

enum class TrackingStatus : std::int32_t {
    NO_POSE = 0,
    LIMITED = 1,
    DETECTED = 2,
    TRACKED = 3,
    EXTENDED_TRACKED = 4,
};

// Found statuses show a card's content; the others hide it.
constexpr bool IsFound(TrackingStatus s) {
    return s == TrackingStatus::DETECTED || s == TrackingStatus::TRACKED || s == TrackingStatus::EXTENDED_TRACKED;
}

constexpr std::string_view ToString(TrackingStatus s) {
    switch (s) {
    case TrackingStatus::NO_POSE: return "NO_POSE";
    case TrackingStatus::LIMITED: return "LIMITED";
    case TrackingStatus::DETECTED: return "DETECTED";
    case TrackingStatus::TRACKED: return "TRACKED";
    case TrackingStatus::EXTENDED_TRACKED: return "EXTENDED_TRACKED";
    }
    return "NO_POSE";
}

inline std::optional<TrackingStatus> ParseTrackingStatus(std::string_view text) {
    for (int i = 0; i <= 4; ++i) {
        auto s = static_cast<TrackingStatus>(i);
        if (ToString(s) == text) return s;
    }
    return std::nullopt;
}

} // namespace starlume::tracking
