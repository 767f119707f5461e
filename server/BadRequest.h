#pragma once
#include <stdexcept>

namespace starlume::server {

// Input the server refuses as a whole (HTTP 400); nothing has been changed when it is thrown.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace starlume::server
