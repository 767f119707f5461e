#include "protocol/Paths.h"

#include "protocol/Keys.h"
#include "protocol/UrlCodec.h"

namespace starlume::protocol {

ParsedPath ParsePath(std::string_view slashSeparated) {
    ParsedPath parsed;
    std::size_t start = 0;
    while (start <= slashSeparated.size()) {
        std::size_t end = slashSeparated.find('/', start);
        if (end == std::string_view::npos) end = slashSeparated.size();
        const std::string_view key = slashSeparated.substr(start, end - start);
        if (!key.empty()) {
            if (auto problem = KeyProblem(key); problem && parsed.problem.empty())
                parsed.problem = "Invalid path: " + *problem;
            parsed.keys.emplace_back(key);
        }
        start = end + 1;
    }
    if (parsed.problem.empty())
        if (auto tooDeep = DepthProblem(parsed.keys.size())) parsed.problem = *tooDeep;
    return parsed;
}

std::optional<std::string> DepthProblem(std::size_t depth) {
    if (depth > kMaxDepth) return "Invalid path: deeper than 31 keys";
    return std::nullopt;
}

std::string JoinPath(const KeyPath& keys) {
    std::string joined;
    for (const auto& key : keys) {
        if (!joined.empty()) joined += '/';
        joined += key;
    }
    return joined;
}

std::string JsonUrlPath(const KeyPath& keys) {
    std::string path;
    for (const auto& key : keys) path += "/" + PercentEncode(key);
    if (path.empty()) path = "/";
    return path + ".json";
}

} // namespace starlume::protocol
