#include "platform/tracking/CameraCalibration.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace starlume::tracking {

std::optional<PinholeIntrinsics> ParseIntrinsics(const std::string& text) {
    double v[4];
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? text.find(',', pos) : text.size();
        if (end == std::string::npos) return std::nullopt;
        const std::string field = text.substr(pos, end - pos);
        char* stop = nullptr;
        v[i] = std::strtod(field.c_str(), &stop);
        while (stop && *stop == ' ') ++stop;
        if (field.find_first_not_of(' ') == std::string::npos || !stop || *stop != '\0' || !std::isfinite(v[i]))
            return std::nullopt;
        pos = end + 1;
    }
    if (!(v[0] > 0 && v[1] > 0)) return std::nullopt;
    return PinholeIntrinsics{v[0], v[1], v[2], v[3]};
}

std::optional<CameraCalibration> LoadCameraCalibration(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    auto number = [&](const char* key) { return j.contains(key) && j[key].is_number() ? j[key].get<double>() : NAN; };
    CameraCalibration c;
    c.intrinsics = {number("fx"), number("fy"), number("cx"), number("cy")};
    c.width = static_cast<int>(number("width"));
    c.height = static_cast<int>(number("height"));
    c.reprojectionError = number("reprojectionError");
    const PinholeIntrinsics& k = c.intrinsics;
    if (j.is_discarded() || !(k.fx > 0 && k.fy > 0 && std::isfinite(k.cx) && std::isfinite(k.cy))) {
        error = file.string() + " holds no intrinsics (fx, fy, cx, cy)";
        return std::nullopt;
    }
    return c;
}

bool SaveCameraCalibration(const std::filesystem::path& file, const CameraCalibration& c, std::string& error) {
    const nlohmann::json j = {{"fx", c.intrinsics.fx},
                              {"fy", c.intrinsics.fy},
                              {"cx", c.intrinsics.cx},
                              {"cy", c.intrinsics.cy},
                              {"width", c.width},
                              {"height", c.height},
                              {"reprojectionError", c.reprojectionError}};
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace starlume::tracking
