#pragma once

#include <ostream>

#include "tools/orbit/DisplayModeProvider.h"

namespace starlume::orbit {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2; // bad arguments, malformed date, mode not available

// Runs `starlume-orbit` with the given arguments. `display` places bodies in display mode; when
// it is null, asking for display mode reports that it is not available.
int runOrbitCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                    DisplayModeProvider* display);

} // namespace starlume::orbit
