#pragma once
// The e-mail lookup function: GET /searchEmails?app=APP&email=ADDRESS answers in plain text
// whether an address is registered. The address travels as the application writes it, every "."
// as "dot", and the query values are percent-encoded so that no address can add to the query.
#include <string>
#include <string_view>

namespace starlume::protocol::email_lookup {

inline constexpr char kPath[] = "/searchEmails";
inline constexpr char kAppKey[] = "app";
inline constexpr char kEmailKey[] = "email";
inline constexpr char kFree[] = "Create new account";
inline constexpr char kTaken[] = "Email already registered";

// "ann.lee@example.com" as "anndotlee@exampledotcom"; nothing else changes.
std::string DottedEmail(std::string_view email);

// The request target that asks whether `email` is registered, for the application `app`.
std::string Target(std::string_view app, std::string_view email);

} // namespace starlume::protocol::email_lookup
