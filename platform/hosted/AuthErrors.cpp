#include "platform/hosted/AuthErrors.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/hosted/ErrorCodes.h"

namespace starlume::hosted {

std::optional<TaskError> AuthError(const HttpResult& result) {
    if (result.failure) return result.failure;
    if (result.status == 200) return std::nullopt;
    const auto body = nlohmann::json::parse(result.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const auto& error = body["error"];
        if (error.contains("message") && error["message"].is_string()) {
            std::string message = error["message"].get<std::string>();
            std::string code = message.substr(0, message.find(" : "));
            return TaskError{std::move(code), std::move(message)};
        }
    }
    if (result.status >= 500)
        return TaskError{errors::kServerError, "The server failed (" + std::to_string(result.status) + ")"};
    return TaskError{errors::kUnexpectedResponse, "Unexpected answer (" + std::to_string(result.status) + ")"};
}

bool IsCredentialGone(const std::string& code) {
    static constexpr std::array<std::string_view, 6> kGone = {"INVALID_REFRESH_TOKEN", "TOKEN_EXPIRED",
                                                              "USER_NOT_FOUND",        "USER_DISABLED",
                                                              "MISSING_REFRESH_TOKEN", "INVALID_GRANT_TYPE"};
    for (auto gone : kGone)
        if (code == gone) return true;
    return false;
}

} // namespace starlume::hosted
