#pragma once
// The checks of the account forms: the e-mail pattern and the three password rules.
#include <string>
#include <string_view>

namespace starlume::Korvin {

// Tested against the whole input. The last domain label has 2 to 4 letters, or the domain is four
// dotted numbers from 0 to 255.
inline constexpr const char* kMatchEmailPattern =
    R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)";

// No address is longer than this; longer input never matches (and never reaches the regular
// expression engine, whose backtracking grows with the input).
inline constexpr std::size_t kMaxEmailLength = 254;

bool MatchesEmailPattern(std::string_view text);

struct PasswordRules {
    bool hasMinimum8Chars = false; // ".{8,}" anywhere: eight characters without a line break
    bool hasUpperChar = false; // "[A-Z]+" anywhere
    bool hasNumber = false; // "[0-9]+" anywhere
    bool all() const { return hasMinimum8Chars && hasUpperChar && hasNumber; }
};

PasswordRules CheckPassword(std::string_view password);

} // namespace starlume::Korvin
