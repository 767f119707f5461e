#pragma once
// Value names of the record enumerations, as the content files and the scenes spell them.
#include <optional>
#include <string_view>

#include "catalogue/records/HeavenlyBody.h"

namespace starlume {

std::string_view NameOf(HeavenlyObjectType type);
std::string_view NameOf(Part part);

// Exact, case-sensitive parse of a value name; none for an unknown name.
std::optional<HeavenlyObjectType> ParseHeavenlyObjectType(std::string_view name);
std::optional<Part> ParsePart(std::string_view name);

} // namespace starlume
