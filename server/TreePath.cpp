#include "server/TreePath.h"

#include <cstddef>

#include "server/BadRequest.h"

namespace starlume::server {

TreePath ParseTreePath(std::string_view slashSeparated) {
    protocol::ParsedPath parsed = protocol::ParsePath(slashSeparated);
    if (!parsed.problem.empty()) throw BadRequest(parsed.problem);
    return std::move(parsed.keys);
}

std::string EncodeTreePath(const TreePath& path) {
    std::string encoded;
    for (const auto& key : path) {
        encoded += '/';
        encoded += key;
    }
    return encoded;
}

TreePath DecodeTreePath(std::string_view encoded) {
    TreePath path;
    std::size_t start = 1;
    while (start <= encoded.size() && !encoded.empty()) {
        std::size_t end = encoded.find('/', start);
        if (end == std::string_view::npos) end = encoded.size();
        path.emplace_back(encoded.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

bool IsAtOrAbove(const TreePath& ancestor, const TreePath& path) {
    if (ancestor.size() > path.size()) return false;
    for (std::size_t i = 0; i < ancestor.size(); ++i)
        if (ancestor[i] != path[i]) return false;
    return true;
}

std::string RelativeTreePath(const TreePath& base, const TreePath& path) {
    if (path.size() == base.size()) return "/";
    return EncodeTreePath(TreePath(path.begin() + static_cast<std::ptrdiff_t>(base.size()), path.end()));
}

TreePath Join(TreePath base, const TreePath& tail) {
    base.insert(base.end(), tail.begin(), tail.end());
    return base;
}

} // namespace starlume::server
