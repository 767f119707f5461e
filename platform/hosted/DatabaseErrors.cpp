#include "platform/hosted/DatabaseErrors.h"

#include <nlohmann/json.hpp>

#include "platform/hosted/ErrorCodes.h"

namespace starlume::hosted {

TaskError DatabaseError(long status, const std::string& body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    std::string message = json.is_object() && json.contains("error") && json["error"].is_string()
                              ? json["error"].get<std::string>()
                              : "The server answered " + std::to_string(status);
    if (status == 401) {
        const char* code = message == "Permission denied" ? errors::kPermissionDenied : errors::kInvalidToken;
        return {code, std::move(message)};
    }
    if (status == 400) return {errors::kInvalidRequest, std::move(message)};
    if (status == 413) return {"PAYLOAD_TOO_LARGE", std::move(message)};
    if (status >= 500) return {errors::kServerError, std::move(message)};
    return {errors::kUnexpectedResponse, std::move(message)};
}

std::optional<TaskError> DatabaseFailure(const HttpResult& result) {
    if (result.failure) return result.failure;
    if (result.status == 200 || result.status == 204) return std::nullopt;
    return DatabaseError(result.status, result.body);
}

} // namespace starlume::hosted
