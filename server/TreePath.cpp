#include "server/TreePath.h"

#include "server/BadRequest.h"

namespace starlume::server {
namespace {

// Length of the UTF-8 sequence starting at `text[i]`, or 0 when it is not valid UTF-8.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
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
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7F) return "key contains a control character";
        if (std::string_view(".$#[]/").find(static_cast<char>(c)) != std::string_view::npos)
            return "key contains one of . $ # [ ] /";
        std::size_t length = Utf8SequenceLength(key, i);
        if (length == 0) return "key is not valid UTF-8";
        i += length;
    }
    return std::nullopt;
}

TreePath ParseTreePath(std::string_view slashSeparated) {
    TreePath path;
    std::size_t start = 0;
    while (start <= slashSeparated.size()) {
        std::size_t end = slashSeparated.find('/', start);
        if (end == std::string_view::npos) end = slashSeparated.size();
        std::string_view key = slashSeparated.substr(start, end - start);
        if (!key.empty()) {
            if (auto problem = KeyProblem(key)) throw BadRequest("Invalid path: " + *problem);
            path.emplace_back(key);
        }
        start = end + 1;
    }
    if (path.size() > kMaxDepth) throw BadRequest("Invalid path: deeper than 31 keys");
    return path;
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

}  // namespace starlume::server
