#pragma once
// The country and city lists of the sign-up form, read from "Countries.json": one JSON object whose
// keys are country names in display order, each holding an array of that country's cities.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace starlume::Korvin {

inline constexpr const char* kCountriesFile = "Countries.json";
// The packaged list is some KB; anything past this is not a country list.
inline constexpr std::uint64_t kMaxCountriesBytes = 4 * 1024 * 1024;

// The parsed file with its keys in file order; an object that is empty when the text is not a
// JSON object (the problem is logged).
nlohmann::ordered_json ParseCountries(std::string_view text);
std::vector<std::string> CountryNames(const nlohmann::ordered_json& countries);
// The city names of one country's value, first occurrence kept, order kept; entries that are not
// text are skipped.
std::vector<std::string> UniqueCities(const nlohmann::ordered_json& cities);

} // namespace starlume::Korvin
