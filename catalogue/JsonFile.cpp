#include "catalogue/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "catalogue/ContentLimits.h"

namespace starlume {
namespace {

// Deepest bracket nesting outside string literals; checked before parsing so that a hostile
// file never reaches the parser or the value destructors with thousands of levels.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') deepest = std::max(deepest, ++depth);
        else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}

} // namespace

JsonFileResult ParseJsonText(const std::string& text) {
    if (text.size() > content_limits::kMaxFileBytes) return {std::nullopt, "file is too large"};
    if (NestingDepth(text) > content_limits::kMaxNestingDepth) return {std::nullopt, "nesting is too deep"};
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return {std::nullopt, "malformed JSON"};
    return {std::move(document), {}};
}

JsonFileResult ReadJsonFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {std::nullopt, "not a regular file"};
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {std::nullopt, "cannot read the file size"};
    if (size > content_limits::kMaxFileBytes) return {std::nullopt, "file is too large"};

    std::ifstream stream(path, std::ios::binary);
    if (!stream) return {std::nullopt, "cannot open the file"};
    std::string text(static_cast<std::size_t>(size), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (stream.gcount() != static_cast<std::streamsize>(text.size())) return {std::nullopt, "cannot read the file"};
    return ParseJsonText(text);
}

} // namespace starlume
