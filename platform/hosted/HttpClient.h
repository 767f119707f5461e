#pragma once
// The requests of one hosted service: each goes to the configured server through the engine's
// web requests (libcurl on the worker thread), and its answer is handed to a callback on the main
// thread at the start of a frame. Network reachability is checked before anything is sent.
// Callbacks never run after the client is destroyed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/WebRequest.h"
#include "platform/hosted/HostedConfig.h"
#include "platform/hosted/Task.h"

namespace starlume::hosted {

struct HttpResult {
    // Set when no HTTP answer came: unreachable network, no server configured, connection failed.
    std::optional<TaskError> failure;
    long status = 0;
    std::string body;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    explicit HttpClient(HostedConfig config);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `target` is the path and query, starting with "/", already escaped.
    void Send(sl::HttpMethod method, const std::string& target, std::optional<std::string> body, Callback done,
              std::string_view contentType = "application/json");

    const HostedConfig& config() const { return config_; }

private:
    struct Pending {
        std::optional<sl::WebRequest> request; // absent when it failed before sending
        HttpResult early;
        Callback done;
    };
    void Poll();

    HostedConfig config_;
    std::vector<Pending> pending_;
    sl::Connection poller_;
};

// The failure of a request that could not be sent because the network is unreachable or no
// server is configured, if either is the case.
std::optional<TaskError> CannotSend(const HostedConfig& config);

} // namespace starlume::hosted
