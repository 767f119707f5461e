#pragma once
// The platform's expansion-file helper. A desktop has no expansion files: no folder, no file, and
// a fetch that does nothing; tests replace the functions.
#include <filesystem>
#include <functional>
#include <optional>

namespace starlume::content {

struct ExpansionFiles {
    std::function<bool()> isAndroid = [] { return false; };
    // None when external storage is not available.
    std::function<std::optional<std::filesystem::path>()> folder = [] { return std::nullopt; };
    // None while the main expansion file is missing.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder)> mainFile =
        [](const std::filesystem::path&) { return std::nullopt; };
    std::function<void()> fetch = [] {};

    // The current world's helper.
    static ExpansionFiles& Platform();
};

} // namespace starlume::content
