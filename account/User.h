#pragma once
// The user record kept at "users"/<user id>: written once at sign-up, with the account's id and
// e-mail, the chosen city as the full name, and every other field empty or 0.
#include <cstdint>
#include <string>

namespace starlume::Korvin {

struct User {
    std::string userId;
    std::string username;
    std::string email;
    std::string fullName;
    std::string profession;
    std::int32_t age = 0;
    std::string city;
    std::string gender;

    // The record as JSON text, keys in the order above.
    std::string ToJson() const;
};

} // namespace starlume::Korvin
