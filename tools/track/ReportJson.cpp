/*
 * Collects a frame's reports into a JSON tree and prints it compactly as a single line, leaving
 * the line break to the caller.
 */
#include "tools/track/ReportJson.h"

#include <nlohmann/json.hpp>

namespace starlume::tracktool {

std::string FrameReportJson(long long frame, const std::vector<tracking::camera::TargetReport>& reports) {
    nlohmann::json targets = nlohmann::json::array();
    for (const auto& r : reports) {
        nlohmann::json corners = nlohmann::json::array();
        // Two bare numbers become an array [x, y], while the pairs below, which start with a
        // string, become an object's keys and values.
        for (const auto& c : r.corners) corners.push_back({c[0], c[1]});
        targets.push_back({{"name", r.name},
                           {"status", std::string(tracking::ToString(r.status))},
                           {"rvec", r.rvec},
                           {"tvec", r.tvec},
                           {"corners", corners}});
    }
    nlohmann::json line = {{"frame", frame}, {"targets", targets}};
    // Names come from the dataset; invalid UTF-8 there must not abort the whole run.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace starlume::tracktool
