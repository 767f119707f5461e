#pragma once
// The working part of a Database, shared with its references: the requests, the subscriptions
// and the waits for ID tokens. References hold it weakly, so a reference that outlives its
// database fails its requests instead of reaching a dead object.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hosted/DataSnapshot.h"
#include "platform/hosted/DatabasePath.h"
#include "platform/hosted/HttpClient.h"
#include "platform/hosted/Task.h"
#include "platform/hosted/TaskTracker.h"
#include "platform/hosted/ValueChange.h"
#include "platform/hosted/ValueStream.h"

namespace starlume::hosted {

class AuthService;

class DatabaseCore {
public:
    DatabaseCore(HostedConfig config, AuthService* auth);
    ~DatabaseCore();
    DatabaseCore(const DatabaseCore&) = delete;
    DatabaseCore& operator=(const DatabaseCore&) = delete;

    // PUT (a value), PATCH (children by relative path) or DELETE at `keys`.
    TaskPtr<NoResult> Write(sl::HttpMethod method, const DatabaseKeys& keys, std::optional<std::string> body);
    TaskPtr<DataSnapshot> Read(const DatabaseKeys& keys);

    int Listen(const DatabaseKeys& keys, ValueChangedHandler handler, std::optional<TaskError> refusal);
    void StopListening(int id);
    void StopListeningAt(const DatabaseKeys& keys);

    const HostedConfig& config() const { return http_.config(); }

private:
    // Sends with the signed-in user's ID token, once there is one; without when signed out.
    void Send(sl::HttpMethod method, const DatabaseKeys& keys, std::string query, std::optional<std::string> body,
              HttpClient::Callback done);
    void Poll();

    struct AwaitingToken {
        TaskPtr<std::string> token;
        std::function<void(const std::string& idToken)> send;
        HttpClient::Callback fail;
    };

    HttpClient http_;
    AuthService* auth_;
    TaskTracker tasks_;
    std::vector<AwaitingToken> awaitingToken_;
    std::map<int, std::unique_ptr<ValueStream>> streams_;
    int lastListener_ = 0;
    sl::Connection poller_;
};

} // namespace starlume::hosted
