#pragma once
// Reading the database endpoints' refusals, {"error": "..."} with 400 (refused input), 401
// (credential or access rules) or 413 (body too large), as task errors.
#include <optional>
#include <string>

#include "platform/hosted/HttpClient.h"
#include "platform/hosted/Task.h"

namespace starlume::hosted {

// The error of an answer with `status` (not a success) and `body`.
TaskError DatabaseError(long status, const std::string& body);

// Nothing for a success (200 or 204); otherwise the failure or the refusal.
std::optional<TaskError> DatabaseFailure(const HttpResult& result);

} // namespace starlume::hosted
