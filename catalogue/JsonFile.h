#pragma once
// Reads one JSON content file within the content limits.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace starlume {

struct JsonFileResult {
    std::optional<nlohmann::json> document; // none when the file was refused
    std::string error; // why it was refused
};

JsonFileResult ReadJsonFile(const std::filesystem::path& path);

// Parses text already in memory under the same limits.
JsonFileResult ParseJsonText(const std::string& text);

} // namespace starlume
