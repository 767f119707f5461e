#pragma once
// The regular expressions of scripted sessions ("matches"), searched in bounded time and memory.
// A script comes from outside, and so do the texts it matches: a pattern of thousands of nested
// groups, or one that backtracks without end on a long text, must end the step with a script
// error, never take the application down. The engine is PCRE2 (Perl syntax, UTF-8) with limits on
// the pattern's length and nesting and on the work and memory of one search.
#include <string>
#include <string_view>

namespace starlume {

struct PatternSearch {
    bool found = false;
    std::string error; // empty unless the pattern is refused or the search passed its bounds
};

inline constexpr std::size_t kMaxPatternBytes = 1024;

PatternSearch SearchPattern(std::string_view pattern, std::string_view text);

} // namespace starlume
