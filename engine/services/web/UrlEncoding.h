#pragma once
// Percent-encoding for the parts of URLs the web requests build or take apart themselves.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sl::web {

// Decodes %XX escapes. Absent when an escape is malformed.
std::optional<std::string> PercentDecode(std::string_view text);

// A file:// URL for an absolute path, each segment escaped so spaces, '#', '?' and '%' in file
// names reach the file system unchanged.
std::string FileUrl(const std::filesystem::path& absolutePath);

} // namespace sl::web
