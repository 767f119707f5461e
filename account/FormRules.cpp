#include "account/FormRules.h"

#include <algorithm>
#include <regex>

namespace starlume::Korvin {

bool MatchesEmailPattern(std::string_view text) {
    if (text.empty() || text.size() > kMaxEmailLength) return false;
    static const std::regex pattern(kMatchEmailPattern);
    return std::regex_match(text.begin(), text.end(), pattern);
}

// The three rules read as their expressions do, but without a regular expression engine: its
// recursion grows with the input, and a pasted wall of text must not exhaust the stack.
PasswordRules CheckPassword(std::string_view password) {
    PasswordRules rules;
    std::size_t run = 0; // "." stops at line breaks
    for (char c : password) {
        run = (c == '\n' || c == '\r') ? 0 : run + 1;
        if (run >= 8) rules.hasMinimum8Chars = true;
    }
    rules.hasUpperChar = std::any_of(password.begin(), password.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    rules.hasNumber = std::any_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; });
    return rules;
}

} // namespace starlume::Korvin
