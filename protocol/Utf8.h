#pragma once
// Strict UTF-8, as both ends of the wire accept it: the shortest form of every code point, no
// surrogate halves (U+D800 to U+DFFF), nothing above U+10FFFF, no stray or missing continuation
// bytes. The JSON library refuses to write any other text, so text that passes here can always be
// sent and stored.
#include <cstddef>
#include <string_view>

namespace starlume::protocol {

// Length of the well-formed UTF-8 sequence that starts at `text[at]`, or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

} // namespace starlume::protocol
