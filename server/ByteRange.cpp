#include "server/ByteRange.h"

#include <charconv>
#include <optional>

namespace starlume::server {
namespace {

std::optional<std::uint64_t> Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

ByteRange ReadByteRange(std::string_view header, std::uint64_t size) {
    const ByteRange whole{ByteRange::Kind::Whole, 0, size};
    constexpr std::string_view kUnit = "bytes=";
    if (!header.starts_with(kUnit)) return whole;
    std::string_view ranges = header.substr(kUnit.size());
    if (ranges.find(',') != std::string_view::npos) return whole;
    const auto dash = ranges.find('-');
    if (dash == std::string_view::npos) return whole;
    const auto first = Number(ranges.substr(0, dash));
    const auto last = Number(ranges.substr(dash + 1));
    if (!first) {
        // "bytes=-K": the last K bytes.
        if (!last) return whole;
        if (*last == 0 || size == 0) return {ByteRange::Kind::Unsatisfiable, 0, 0};
        const std::uint64_t length = *last < size ? *last : size;
        return {ByteRange::Kind::Part, size - length, length};
    }
    if (ranges.size() > dash + 1 && !last) return whole;
    if (last && *last < *first) return whole;
    if (*first >= size) return {ByteRange::Kind::Unsatisfiable, 0, 0};
    const std::uint64_t end = last && *last < size ? *last + 1 : size;
    return {ByteRange::Kind::Part, *first, end - *first};
}

} // namespace starlume::server
