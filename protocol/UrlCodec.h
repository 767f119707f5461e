#pragma once
// Percent-encoding of the pieces put into URLs (database keys, query values, file names), so that
// no outside text can change which path or query a request names, and its decoding on the way in.
#include <string>
#include <string_view>

namespace starlume::protocol {

// Escapes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~
std::string PercentEncode(std::string_view text);

// Turns each %XX escape back into its byte. A "%" not followed by two hex digits stays as it is,
// and "+" stays a "+": query values are decoded exactly as PercentEncode wrote them.
std::string PercentDecode(std::string_view text);

} // namespace starlume::protocol
