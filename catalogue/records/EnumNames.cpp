#include "catalogue/records/EnumNames.h"

#include <array>
#include <utility>

namespace starlume {
namespace {

constexpr std::array<std::pair<HeavenlyObjectType, std::string_view>, 4> kTypeNames{{
    {HeavenlyObjectType::STAR, "STAR"},
    {HeavenlyObjectType::PLANET, "PLANET"},
    {HeavenlyObjectType::MOON, "MOON"},
    {HeavenlyObjectType::COMET, "COMET"},
}};

constexpr std::array<std::pair<Part, std::string_view>, 12> kPartNames{{
    {Part::CORE, "CORE"},
    {Part::INNER_CORE, "INNER_CORE"},
    {Part::OUTER_CORE, "OUTER_CORE"},
    {Part::MANTLE, "MANTLE"},
    {Part::CRUST, "CRUST"},
    {Part::ATMOSPHERE, "ATMOSPHERE"},
    {Part::CORONA, "CORONA"},
    {Part::CHROMOSPHERE, "CHROMOSPHERE"},
    {Part::CONVECTIVE, "CONVECTIVE"},
    {Part::RADIATIVE, "RADIATIVE"},
    {Part::PHOTOSPHERE, "PHOTOSPHERE"},
    {Part::UPPERATMOSPHERE, "UPPERATMOSPHERE"},
}};

template <class Enum, std::size_t N>
std::string_view NameIn(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    for (const auto& [candidate, name] : names)
        if (candidate == value) return name;
    return {};
}

template <class Enum, std::size_t N>
std::optional<Enum> ValueIn(const std::array<std::pair<Enum, std::string_view>, N>& names, std::string_view name) {
    for (const auto& [value, candidate] : names)
        if (candidate == name) return value;
    return std::nullopt;
}

} // namespace

std::string_view NameOf(HeavenlyObjectType type) { return NameIn(kTypeNames, type); }
std::string_view NameOf(Part part) { return NameIn(kPartNames, part); }

std::optional<HeavenlyObjectType> ParseHeavenlyObjectType(std::string_view name) { return ValueIn(kTypeNames, name); }
std::optional<Part> ParsePart(std::string_view name) { return ValueIn(kPartNames, name); }

} // namespace starlume
