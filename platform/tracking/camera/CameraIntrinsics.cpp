#include "platform/tracking/camera/CameraIntrinsics.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace starlume::tracking::camera {

bool CameraIntrinsics::Valid() const {
    return std::isfinite(fx) && std::isfinite(fy) && std::isfinite(cx) && std::isfinite(cy) && fx > 0 && fy > 0;
}

CameraIntrinsics CameraIntrinsics::FromFieldOfView(int width, int height, double horizontalDegrees) {
    if (!(horizontalDegrees > 1.0 && horizontalDegrees < 179.0)) horizontalDegrees = kDefaultFieldOfViewDegrees;
    const double halfAngle = horizontalDegrees * std::numbers::pi / 360.0;
    const double f = 0.5 * width / std::tan(halfAngle);
    return {f, f, 0.5 * width, 0.5 * height};
}

std::optional<CameraIntrinsics> CameraIntrinsics::Parse(std::string_view text) {
    double values[4];
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? text.find(',', pos) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view field = text.substr(pos, end - pos);
        while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
        const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), values[i]);
        if (ec != std::errc{} || ptr != field.data() + field.size() || field.empty()) return std::nullopt;
        pos = end + 1;
    }
    CameraIntrinsics k{values[0], values[1], values[2], values[3]};
    if (!k.Valid()) return std::nullopt;
    return k;
}

} // namespace starlume::tracking::camera
