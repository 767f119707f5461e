#pragma once
// Parses JSON text for the games' content files, within limits a packaged file never needs to
// pass (size, nesting, string length), so a damaged or hostile file is refused with a reason
// instead of being taken in.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace starlume::games {

class JSONService {
public:
    static constexpr std::size_t kLargestText = 1u << 20;
    static constexpr int kDeepestNesting = 16;
    static constexpr std::size_t kLongestString = 4096;

    // The world's service.
    static JSONService& instance();

    // The document, or nothing with `error` saying why.
    std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) const;
    // The same for a file of the packaged assets folder.
    std::optional<nlohmann::json> ParseAsset(const std::string& name, std::string& error) const;
};

} // namespace starlume::games
