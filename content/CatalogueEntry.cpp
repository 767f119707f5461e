#include "content/CatalogueEntry.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "protocol/Sha256.h"

namespace starlume::packs {
namespace {

std::string_view OriginOf(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    const auto path = url.find('/', scheme + 3);
    return path == std::string_view::npos ? url : url.substr(0, path);
}

bool IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!url.starts_with(scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        if (rest.empty() || rest.front() == '/') return false;
        for (char c : url)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
        return true;
    }
    return false;
}

} // namespace

std::optional<long long> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9e15) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<std::string> ResolvePackUrl(std::string_view url, std::string_view servicesUrl) {
    std::string resolved;
    if (url.starts_with("/") && !url.starts_with("//")) {
        const std::string_view origin = OriginOf(servicesUrl);
        if (origin.empty()) return std::nullopt;
        resolved = std::string(origin) + std::string(url);
    } else {
        resolved = std::string(url);
    }
    if (!IsWebAddress(resolved)) return std::nullopt;
    return resolved;
}

std::vector<std::string> ReadCatalogueEntry(const nlohmann::json& child, std::string_view servicesUrl,
                                            Korvin::ExpansionPack& pack) {
    std::vector<std::string> problems;
    if (!child.is_object()) return {"the entry is not an object"};
    auto number = [&](const char* key) -> std::optional<long long> {
        if (!child.contains(key)) return std::nullopt;
        auto value = WholeNumber(child[key]);
        if (!value) problems.push_back(std::string("\"") + key + "\" is not a whole number");
        return value;
    };
    auto text = [&](const char* key) -> std::string {
        if (!child.contains(key)) return {};
        if (!child[key].is_string()) {
            problems.push_back(std::string("\"") + key + "\" is not text");
            return {};
        }
        return child[key].get<std::string>();
    };
    const auto size = number("FileSize");
    pack.fileSize = size && *size > 0 ? *size : 0; // 0 or less: unknown
    const auto version = number("Version");
    pack.version = version && *version >= std::numeric_limits<std::int32_t>::min() &&
                           *version <= std::numeric_limits<std::int32_t>::max()
                       ? static_cast<std::int32_t>(*version)
                       : 0;
    pack.url.clear();
    const std::string url = text("Url");
    if (auto resolved = ResolvePackUrl(url, servicesUrl)) pack.url = *resolved;
    else if (!url.empty()) problems.push_back("\"Url\" is not an http or https address");
    pack.sha256.clear();
    const std::string digest = text("Sha256");
    if (protocol::IsSha256Hex(digest)) pack.sha256 = digest;
    else problems.push_back("\"Sha256\" is missing or not a SHA-256 digest");
    pack.thumbnailUrl.clear();
    const std::string picture = text("Thumbnail");
    if (auto resolved = ResolvePackUrl(picture, servicesUrl)) pack.thumbnailUrl = *resolved;
    return problems;
}

} // namespace starlume::packs
