#include "account/CountryList.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace starlume::Korvin {

nlohmann::ordered_json ParseCountries(std::string_view text) {
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        sl::log::Warn("{} is not a JSON object of countries; the country list stays empty", kCountriesFile);
        return nlohmann::ordered_json::object();
    }
    return parsed;
}

std::vector<std::string> CountryNames(const nlohmann::ordered_json& countries) {
    std::vector<std::string> names;
    if (!countries.is_object()) return names;
    for (const auto& [name, cities] : countries.items()) names.push_back(name);
    return names;
}

std::vector<std::string> UniqueCities(const nlohmann::ordered_json& cities) {
    std::vector<std::string> names;
    if (!cities.is_array()) return names;
    for (const auto& city : cities) {
        if (!city.is_string()) continue;
        const auto& name = city.get_ref<const std::string&>();
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

} // namespace starlume::Korvin
