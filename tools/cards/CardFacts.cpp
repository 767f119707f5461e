#include "tools/cards/CardFacts.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace starlume::cards {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The card is printed with a font of plain ASCII: other characters are left out, and a few
// common ones spelled out.
std::string Printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB0) { // degree sign
            out += " deg";
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct Figure {
    const char* field;
    const char* label;
};

// The two figures each kind of card prints.
std::vector<Figure> FiguresOf(std::string_view kind) {
    if (kind == "planet") return {{"radius", "Radius"}, {"axalTilt", "Tilt"}};
    if (kind == "moon") return {{"parentPlanet", "Moon of"}, {"orbitalPeriod", "Orbit"}};
    if (kind == "probe") return {{"destination", "To"}, {"height", "Height"}};
    if (kind == "star") return {{"starTemperature", "Surface"}, {"starDistance", ""}};
    if (kind == "galaxy") return {{"distance", ""}, {"constellation", "In"}};
    if (kind == "comet") return {{"orbitalPeriod", "Orbit"}, {"nucleusMeanDiameter", "Nucleus"}};
    if (kind == "asteroid") return {{"meanRadius", "Radius"}, {"orbitalPeriod", "Orbit"}};
    if (kind == "exoplanet") return {{"distanceFormEarth", ""}, {"parentStar", "Star"}};
    return {};
}

std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f deg", value.get<double>()); // the only number field is a tilt
        return text;
    }
    return {};
}

} // namespace

CardFacts ReadCardFacts(const CardEntry& card, const std::filesystem::path& assetsDir) {
    CardFacts facts;
    const nlohmann::json menu = ReadJson(assetsDir / "scenes" / "main-menu.json");
    if (menu.is_object() && menu.contains("looks") && menu["looks"].is_array())
        for (const auto& look : menu["looks"]) {
            if (!look.is_object() || look.value("name", "") != card.name) continue;
            auto text = [&](const char* key) -> std::optional<std::string> {
                return look.contains(key) && look[key].is_string() ? std::optional(look[key].get<std::string>())
                                                                   : std::nullopt;
            };
            facts.model = text("model"), facts.surface = text("surface"), facts.picture = text("picture");
            facts.rings = text("rings");
        }
    const nlohmann::json record = card.record.empty() ? nlohmann::json() : ReadJson(assetsDir / card.record);
    if (!record.is_object()) return facts;
    if (record.contains("axalTilt") && record["axalTilt"].is_number()) facts.tilt = record["axalTilt"].get<double>();
    if (record.contains("starTemperature") && record["starTemperature"].is_string()) {
        std::string digits;
        for (char c : record["starTemperature"].get<std::string>())
            if (c >= '0' && c <= '9') digits += c;
            else if (c != ',' && !digits.empty()) break;
        if (!digits.empty()) facts.kelvin = std::stod(digits);
    }
    if (card.kind == "sun") { // its record keeps its figures as lines of text
        const std::string stats = record.value("statistics", "");
        const std::size_t at = stats.find("Mean radius: ");
        if (at != std::string::npos)
            facts.figures = "Radius " + Printable(stats.substr(at + 13, stats.find(" (", at) - at - 13));
        return facts;
    }
    for (const Figure& figure : FiguresOf(card.kind)) {
        if (!record.contains(figure.field)) continue;
        const std::string value = Printable(ValueText(record[figure.field]));
        if (value.empty()) continue;
        if (!facts.figures.empty()) facts.figures += "  |  ";
        facts.figures += *figure.label ? std::string(figure.label) + " " + value : value;
    }
    return facts;
}

} // namespace starlume::cards
