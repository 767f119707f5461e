#pragma once
#include <string>

namespace starlume::hosted {

// The signed-in user as the application sees it.
struct AuthUser {
    std::string uid;
    std::string email;
    // The current ID token; empty until the first one arrived after a restart.
    std::string idToken;
};

} // namespace starlume::hosted
