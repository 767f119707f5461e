#include "tools/orbit/OrbitReport.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace starlume::orbit {

namespace {

using ephemeris::BodyPlacement;
using ephemeris::kKilometresPerAu;
using ephemeris::SceneVector;

nlohmann::ordered_json sceneArray(const SceneVector& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

std::string line(const char* format, auto... values) {
    char text[200];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

std::string realisticJson(const std::string& isoDate, const std::vector<BodyPlacement>& bodies) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BodyPlacement& body : bodies) {
        const bool geocentric = body.centre == "Earth";
        nlohmann::ordered_json entry = {
            {"name", body.name},
            {"centre", body.centre},
            {"lon", body.position.longitudeDeg},
            {"lat", body.position.latitudeDeg},
            {"r", geocentric ? body.position.distance / kKilometresPerAu : body.position.distance},
            {"scene", sceneArray(body.scene)}};
        if (geocentric) entry["distance_km"] = body.position.distance;
        list.push_back(std::move(entry));
    }
    const nlohmann::ordered_json report = {{"date", isoDate}, {"mode", "realistic"}, {"bodies", list}};
    return report.dump(2) + "\n";
}

std::string realisticTable(const std::string& isoDate, const std::vector<BodyPlacement>& bodies) {
    std::string text = "Realistic placement for " + isoDate + " (J2000 ecliptic)\n";
    text += line("%-8s %-6s %11s %10s %14s  %s\n", "body", "centre", "lon (deg)", "lat (deg)", "distance",
                 "scene (x, y, z)");
    for (const BodyPlacement& body : bodies) {
        const bool geocentric = body.centre == "Earth";
        const std::string distance =
            geocentric ? line("%11.1f km", body.position.distance) : line("%11.6f AU", body.position.distance);
        text += line("%-8s %-6s %11.5f %10.5f %14s  (%.4f, %.4f, %.4f)\n", body.name.c_str(), body.centre.c_str(),
                     body.position.longitudeDeg, body.position.latitudeDeg, distance.c_str(), body.scene.x,
                     body.scene.y, body.scene.z);
    }
    return text;
}

std::string displayJson(const std::string& isoDate, const std::vector<DisplayBody>& bodies) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DisplayBody& body : bodies) list.push_back({{"name", body.name}, {"scene", sceneArray(body.scene)}});
    const nlohmann::ordered_json report = {{"date", isoDate}, {"mode", "display"}, {"bodies", list}};
    return report.dump(2) + "\n";
}

std::string displayTable(const std::string& isoDate, const std::vector<DisplayBody>& bodies) {
    std::string text = "Display placement for " + isoDate + "\n";
    for (const DisplayBody& body : bodies)
        text += line("%-10s (%.4f, %.4f, %.4f)\n", body.name.c_str(), body.scene.x, body.scene.y, body.scene.z);
    return text;
}

} // namespace starlume::orbit
