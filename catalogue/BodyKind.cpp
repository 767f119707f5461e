#include "catalogue/BodyKind.h"

#include <array>

namespace starlume {
namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, kBodyKindCount> kNames{
    "planet", "sun", "moon", "probe", "star", "exoplanet", "galaxy", "comet", "asteroid",
};

} // namespace

std::string_view BodyKindName(BodyKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<BodyKind> ParseBodyKind(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<BodyKind>(i);
    return std::nullopt;
}

} // namespace starlume
