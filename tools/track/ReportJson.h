#pragma once
// One frame's tracking reports as the JSON line starlume-track prints:
// {"frame": i, "targets": [{"name", "status", "rvec", "tvec", "corners"}]}
#include "platform/tracking/camera/TargetReport.h"

#include <string>
#include <vector>

namespace starlume::tracktool {

std::string FrameReportJson(long long frame, const std::vector<tracking::camera::TargetReport>& reports);

} // namespace starlume::tracktool
