#include "platform/hosted/DatabasePath.h"

#include "platform/hosted/UrlText.h"

namespace starlume::hosted {
namespace {

constexpr std::size_t kMaxKeyBytes = 768;
constexpr std::size_t kMaxDepth = 31;

// Length of the UTF-8 sequence at `text[i]`, or 0 when it is not valid UTF-8.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (length == 2 && lead < 0xC2) return 0;  // overlong
    return length;
}

}  // namespace

std::optional<std::string> KeyProblem(std::string_view key) {
    if (key.empty()) return "empty key";
    if (key.size() > kMaxKeyBytes) return "key longer than 768 bytes";
    for (std::size_t i = 0; i < key.size();) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7F) return "key contains a control character";
        if (std::string_view(".$#[]/").find(static_cast<char>(c)) != std::string_view::npos)
            return "key contains one of . $ # [ ] /";
        const std::size_t length = Utf8SequenceLength(key, i);
        if (length == 0) return "key is not valid UTF-8";
        i += length;
    }
    return std::nullopt;
}

std::optional<std::string> ValueProblem(const nlohmann::json& value) {
    if (!value.is_object() && !value.is_array()) return std::nullopt;
    for (const auto& [key, child] : value.items()) {
        if (value.is_object())
            if (auto problem = KeyProblem(key)) return "Invalid key in the value: " + *problem;
        if (auto problem = ValueProblem(child)) return problem;
    }
    return std::nullopt;
}

ParsedPath ParsePath(std::string_view slashSeparated) {
    ParsedPath parsed;
    std::size_t start = 0;
    while (start <= slashSeparated.size()) {
        std::size_t end = slashSeparated.find('/', start);
        if (end == std::string_view::npos) end = slashSeparated.size();
        const std::string_view key = slashSeparated.substr(start, end - start);
        if (!key.empty()) {
            if (auto problem = KeyProblem(key); problem && parsed.problem.empty())
                parsed.problem = "Invalid key: " + *problem;
            parsed.keys.emplace_back(key);
        }
        start = end + 1;
    }
    if (parsed.problem.empty() && parsed.keys.size() > kMaxDepth) parsed.problem = "Path deeper than 31 keys";
    return parsed;
}

std::string JoinKeys(const DatabaseKeys& keys) {
    std::string joined;
    for (const auto& key : keys) {
        if (!joined.empty()) joined += '/';
        joined += key;
    }
    return joined;
}

std::string JsonUrlPath(const DatabaseKeys& keys) {
    std::string path;
    for (const auto& key : keys) path += "/" + PercentEncode(key);
    if (path.empty()) path = "/";
    return path + ".json";
}

}  // namespace starlume::hosted
