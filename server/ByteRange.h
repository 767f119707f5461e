#pragma once
// The "Range" header of a file request, read against the file's size: the whole file, one
// stretch of it (206), or a range that starts past its end (416). Several ranges, or a header we
// cannot read, fall back to the whole file, which HTTP allows.
#include <cstdint>
#include <string_view>

namespace starlume::server {

struct ByteRange {
    enum class Kind { Whole, Part, Unsatisfiable };
    Kind kind = Kind::Whole;
    std::uint64_t offset = 0;
    std::uint64_t length = 0; // of the part; the file's size for the whole
};

ByteRange ReadByteRange(std::string_view header, std::uint64_t size);

} // namespace starlume::server
