#include "platform/hosted/HttpClient.h"

#include "engine/services/Device.h"
#include "platform/hosted/ErrorCodes.h"
#include "platform/hosted/FramePump.h"

namespace starlume::hosted {

std::optional<TaskError> CannotSend(const HostedConfig& config) {
    if (!config.usable()) return TaskError{errors::kNotConfigured, "No server is configured"};
    if (!sl::Device::Shared().network.isReachable())
        return TaskError{errors::kNetworkError, errors::kNoConnectionMessage};
    return std::nullopt;
}

HttpClient::HttpClient(HostedConfig config) : config_(Normalized(std::move(config))) {
    poller_ = FramePump::Shared().Add([this] { Poll(); });
}

HttpClient::~HttpClient() = default;

void HttpClient::Send(sl::HttpMethod method, const std::string& target, std::optional<std::string> body, Callback done,
                      std::string_view contentType) {
    Pending pending;
    pending.done = std::move(done);
    if (auto failure = CannotSend(config_)) {
        pending.early.failure = std::move(failure);
        pending_.push_back(std::move(pending));
        return;
    }
    sl::WebRequest request(method, config_.Url(target));
    request.SetTimeout(config_.requestTimeout);
    request.SetHeader("Accept", "application/json");
    // Requests are few and far between, so no idle connection is kept open: a server that is
    // stopping (the embedded one when the application quits) need not wait for it to time out.
    request.SetHeader("Connection", "close");
    if (body) request.SetBody(std::move(*body), contentType);
    request.Send();
    pending.request.emplace(std::move(request));
    pending_.push_back(std::move(pending));
}

void HttpClient::Poll() {
    // Callbacks may send further requests, so the finished ones are taken out first.
    std::vector<Pending> finished;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->request || it->request->isDone()) {
            finished.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& item : finished) {
        HttpResult result = std::move(item.early);
        if (item.request) {
            const sl::WebRequest& request = *item.request;
            result.status = request.responseCode();
            result.body = request.text();
            // An HTTP error status still brings an answer; a missing or cut-off answer is a failure.
            const bool answered = result.status >= 400 || (result.status != 0 && request.error().empty());
            if (!answered)
                result.failure = TaskError{errors::kNetworkError,
                                           request.error().empty() ? "No answer from the server" : request.error()};
        }
        item.done(result);
    }
}

} // namespace starlume::hosted
