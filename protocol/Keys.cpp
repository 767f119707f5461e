#include "protocol/Keys.h"

#include "protocol/Utf8.h"

namespace starlume::protocol {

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

} // namespace starlume::protocol
