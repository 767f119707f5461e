#pragma once
// Reads one child of the hosted catalogue into its entry, without throwing on bad content: sizes
// and versions as numbers or numeric text, the address resolved against the services' address
// (a relative "/files/NAME" as the server publishes it) and accepted only as http or https.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ExpansionPack.h"

namespace starlume::packs {

// A whole number from a JSON number or text ("4321"); none for anything else.
std::optional<long long> WholeNumber(const nlohmann::json& value);

// `url` made absolute against `servicesUrl` ("http://host:port"); none unless the result is
// http:// or https:// with a host.
std::optional<std::string> ResolvePackUrl(std::string_view url, std::string_view servicesUrl);

// Fills `pack` from `child`; returns the problems found (each leaves its field empty or 0).
std::vector<std::string> ReadCatalogueEntry(const nlohmann::json& child, std::string_view servicesUrl,
                                            Korvin::ExpansionPack& pack);

} // namespace starlume::packs
