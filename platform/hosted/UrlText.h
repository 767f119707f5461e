#pragma once
// Percent-encoding of the pieces the client puts into URLs (database keys, query values), so
// that no outside text can change which path or query a request names.
#include <string>
#include <string_view>

namespace starlume::hosted {

// Escapes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~
std::string PercentEncode(std::string_view text);

}  // namespace starlume::hosted
