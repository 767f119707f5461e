#include "engine/services/web/FetchTarget.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/services/Folders.h"
#include "engine/services/web/UrlEncoding.h"

namespace sl::web {
namespace {

constexpr std::string_view kSchemeEnd = "://";

// A query or fragment is not part of a file name.
std::string_view WithoutQuery(std::string_view s) { return s.substr(0, s.find_first_of("?#")); }

// curl reads a folder as an empty file; a folder is not something a request can fetch.
FetchTarget LocalTarget(const std::filesystem::path& path, std::string url) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {.error = "Cannot read file"};
    return {.url = std::move(url), .local = true};
}

FetchTarget AssetTarget(std::string_view name) {
    const auto decoded = PercentDecode(WithoutQuery(name));
    const auto path = decoded ? Folders::ResolveAsset(*decoded) : std::nullopt;
    if (!path) return {.error = "Invalid asset path"};
    const auto absolute = std::filesystem::absolute(*path);
    return LocalTarget(absolute, FileUrl(absolute));
}

// file:///path or file://localhost/path.
FetchTarget FileTarget(std::string_view url, std::string_view rest) {
    if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
    const auto path = PercentDecode(WithoutQuery(rest));
    if (!path || !path->starts_with('/')) return {.error = "Malformed URL"};
    return LocalTarget(*path, std::string(url));
}

} // namespace

FetchTarget ResolveFetchTarget(std::string_view url) {
    const auto end = url.find(kSchemeEnd);
    if (end == std::string_view::npos || end == 0) return {.error = "Malformed URL"};
    std::string scheme(url.substr(0, end));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });

    if (scheme == "http" || scheme == "https") return {.url = std::string(url)};
    const std::string_view rest = url.substr(end + kSchemeEnd.size());
    if (scheme == "file") return FileTarget(url, rest);
    if (scheme == "asset") return AssetTarget(rest);
    return {.error = "Unsupported URL scheme " + scheme};
}

} // namespace sl::web
