#pragma once
// A JSON text parsed into a value in one pass, without the general parser's token copies. It takes
// and refuses exactly the texts nlohmann::json::parse takes and refuses (strict, no comments, a
// UTF-8 byte order mark skipped, a NUL byte after the value ending the text), and gives the same
// value: numbers as unsigned, signed or floating-point as that parser types them, and the last of
// repeated keys.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace starlume {

// None when the text is not JSON. The caller bounds the nesting: each level is a level of
// recursion here.
std::optional<nlohmann::json> ParseJson(std::string_view text);

} // namespace starlume
