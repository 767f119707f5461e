#pragma once
// Reading the authentication endpoints' answers: their error bodies
// {"error": {"code": 400, "message": "EMAIL_EXISTS"}} become task errors.
#include <optional>
#include <string>

#include "platform/hosted/HttpClient.h"
#include "platform/hosted/Task.h"

namespace starlume::hosted {

// The error of an answer that is not a success (any status other than 200), or of a request
// that got no answer. The code is the server's code without its explanation
// ("WEAK_PASSWORD : Password should be..." gives "WEAK_PASSWORD").
std::optional<TaskError> AuthError(const HttpResult& result);

// True for refresh failures that mean the saved credential will never work again.
bool IsCredentialGone(const std::string& code);

} // namespace starlume::hosted
