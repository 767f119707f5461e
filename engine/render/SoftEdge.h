#pragma once
// Pictures drawn with a soft edge: the texture name "soft-edge:NAME" stands for the picture NAME
// with its border faded out to transparent, so that a photograph whose sky is not quite black
// shows no square where it is added to the sky. The front end makes the faded copy.
#include <string>
#include <string_view>

namespace sl {

inline constexpr std::string_view kSoftEdgePrefix = "soft-edge:";

// The soft-edged name of `picture`; a name already soft-edged, or empty, stays as it is.
inline std::string SoftEdged(std::string_view picture) {
    if (picture.empty() || picture.starts_with(kSoftEdgePrefix)) return std::string(picture);
    return std::string(kSoftEdgePrefix) + std::string(picture);
}

} // namespace sl
