#include "account/User.h"

#include <nlohmann/json.hpp>

namespace starlume::Korvin {

std::string User::ToJson() const {
    nlohmann::ordered_json record;
    record["userId"] = userId;
    record["username"] = username;
    record["email"] = email;
    record["fullName"] = fullName;
    record["profession"] = profession;
    record["age"] = age;
    record["city"] = city;
    record["gender"] = gender;
    // Text from the form may hold anything; invalid UTF-8 is replaced rather than thrown on.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace starlume::Korvin
