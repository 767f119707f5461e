#include "platform/hosted/EmailLookup.h"

#include "platform/hosted/ErrorCodes.h"
#include "protocol/EmailLookup.h"

namespace starlume::hosted {

TaskPtr<std::string> EmailLookup::SearchEmails(const std::string& app, const std::string& email) {
    auto task = MakeTask<std::string>();
    tasks_.Track(task);
    const std::string target = protocol::email_lookup::Target(app, email);
    http_.Send(sl::HttpMethod::Get, target, std::nullopt, [task](const HttpResult& result) {
        if (result.failure) return task->Fail(*result.failure);
        if (result.status != 200)
            return task->Fail(
                {result.status >= 500 ? errors::kServerError : errors::kInvalidRequest,
                 result.body.empty() ? "The lookup failed (" + std::to_string(result.status) + ")" : result.body});
        task->Complete(result.body);
    });
    return task;
}

} // namespace starlume::hosted
