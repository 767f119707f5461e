#pragma once
// Keys for new children that sort in the order they were made: 8 characters of the time in
// milliseconds, then 12 random characters, in an alphabet whose byte order is its value order.
// Two keys made in the same millisecond still sort in the order they were made.
#include <string>

namespace starlume::hosted {

std::string NewPushKey();

}  // namespace starlume::hosted
