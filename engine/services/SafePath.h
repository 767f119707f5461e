#pragma once
// Checks on names that come from content, URLs or the network before they touch the file system.
#include <string_view>

namespace sl {

// True for a non-empty relative name that stays inside the folder it is joined to: no leading
// '/', no ".." component and no NUL byte.
bool IsContainedRelativePath(std::string_view name);

} // namespace sl
