#pragma once
// The custom stereo-viewer profile the switch registers with the tracking kit at start-up. The
// units are the kit's.
#include <string>

#include <nlohmann/json.hpp>

namespace starlume {

struct ViewerProfile {
    std::string version = "1.0";
    std::string name = "custom";
    std::string manufacturer;
    float screenToLensDistance = 0.07f;
    float interLensDistance = 0.06f;
    float lensCentreToTrayDistance = 0.035f;
    float distortionCoefficient = 0.156f;
    float fieldOfView = 30; // on all four sides
};

inline nlohmann::json ToJson(const ViewerProfile& p) {
    return {{"version", p.version},
            {"name", p.name},
            {"manufacturer", p.manufacturer},
            {"screenToLensDistance", p.screenToLensDistance},
            {"interLensDistance", p.interLensDistance},
            {"lensCentreToTrayDistance", p.lensCentreToTrayDistance},
            {"distortionCoefficients", {p.distortionCoefficient}},
            {"fieldOfView", {p.fieldOfView, p.fieldOfView, p.fieldOfView, p.fieldOfView}}};
}

} // namespace starlume
